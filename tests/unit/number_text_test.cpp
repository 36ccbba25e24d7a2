/*
 * Table tests for TextToInteger, which turns text into an optional int16_t under a Rounding mode,
 * and for TextToLong, its 32-bit counterpart, which is used here only with Rounding::Nearest. The
 * rows fix the accepted form as surrounding blanks, one optional sign, decimal digits and at most
 * one '.'. Exponents, commas, hex prefixes and words are rejected, and the range is checked on the
 * value after rounding.
 */
#include "core/number_text.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct IntegerCase {
    const char *text;
    Rounding rounding;
    std::optional<int16_t> expected;
};

// The row has no label of its own, so the text and the rounding mode are printed instead.
void PrintTo(const IntegerCase &c, std::ostream *out) {
    *out << '"' << c.text << (c.rounding == Rounding::Nearest ? "\" nearest" : "\" floor");
}

class TextToIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(TextToIntegerTest, Converts) {
    const IntegerCase &c = GetParam();
    EXPECT_EQ(TextToInteger(QString::fromLatin1(c.text), c.rounding), c.expected) << c.text;
}

// The short names keep each table row on one line.
constexpr auto N = Rounding::Nearest;
constexpr auto F = Rounding::Floor;
// kNone marks text that must be refused, either because it is no number or because it is out of
// range.
constexpr std::nullopt_t kNone = std::nullopt;

// As a worked example, "32767.9" floors to 32767 and fits, while "32767.5" rounds to the even
// 32768 and is refused. "-32768.5" rounds to the even -32768 and fits, and "-.5" floors to -1.
INSTANTIATE_TEST_SUITE_P(
    Table, TextToIntegerTest,
    testing::Values(
        // plain numbers, signs and blanks
        IntegerCase{"96", N, 96}, IntegerCase{"-7", F, -7}, IntegerCase{"+7", F, 7},
        IntegerCase{"  12\t", F, 12}, IntegerCase{"007", F, 7}, IntegerCase{"-0", N, 0},
        // nearest, ties to even
        IntegerCase{"0.5", N, 0}, IntegerCase{"1.5", N, 2}, IntegerCase{"2.5", N, 2},
        IntegerCase{"2.51", N, 3}, IntegerCase{"-1.5", N, -2}, IntegerCase{"-2.5", N, -2},
        IntegerCase{"96.4", N, 96},
        // floor
        IntegerCase{"1500.7", F, 1500}, IntegerCase{"-1.5", F, -2}, IntegerCase{"-0.1", F, -1},
        // fraction forms
        IntegerCase{".5", F, 0}, IntegerCase{"3.", F, 3}, IntegerCase{"-.5", F, -1},
        // 16-bit range, checked after rounding
        IntegerCase{"32767", F, 32767}, IntegerCase{"32768", F, kNone},
        IntegerCase{"-32768", F, -32768}, IntegerCase{"-32769", F, kNone},
        IntegerCase{"32767.9", F, 32767}, IntegerCase{"32767.5", N, kNone},
        IntegerCase{"-32768.5", N, -32768}, IntegerCase{"99999999999999999999999", F, kNone},
        // not numbers
        IntegerCase{"abc", F, kNone}, IntegerCase{"", F, kNone}, IntegerCase{"  ", F, kNone},
        IntegerCase{"-", F, kNone}, IntegerCase{".", F, kNone}, IntegerCase{"1.2.3", F, kNone},
        IntegerCase{"12abc", F, kNone}, IntegerCase{"1e3", F, kNone}, IntegerCase{"1,5", F, kNone},
        IntegerCase{"&H10", F, kNone}, IntegerCase{"0x10", F, kNone}, IntegerCase{"+-1", F, kNone},
        IntegerCase{"1 2", F, kNone}, IntegerCase{"inf", F, kNone}, IntegerCase{"nan", F, kNone}));

struct LongCase {
    const char *text;
    std::optional<int32_t> expected;
};

void PrintTo(const LongCase &c, std::ostream *out) {
    *out << '"' << c.text << '"';
}

class TextToLongTest : public testing::TestWithParam<LongCase> {};

TEST_P(TextToLongTest, ConvertsToNearest) {
    const LongCase &c = GetParam();
    EXPECT_EQ(TextToLong(QString::fromLatin1(c.text), Rounding::Nearest), c.expected) << c.text;
}

// -2147483647 - 1 spells the int32 minimum because the literal 2147483648 does not fit an int.
// "4294967295" is refused, so no unsigned wrap to -1 takes place.
INSTANTIATE_TEST_SUITE_P(Table, TextToLongTest,
                         testing::Values(LongCase{"16777215", 16777215}, LongCase{"255", 255},
                                         LongCase{"2147483647", 2147483647},
                                         LongCase{"2147483648", kNone},
                                         LongCase{"-2147483648", -2147483647 - 1},
                                         LongCase{"4294967295", kNone}, LongCase{"0.5", 0},
                                         LongCase{"red", kNone}));

} // namespace
