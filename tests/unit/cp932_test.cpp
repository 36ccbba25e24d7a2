/*
 * Checks that ToCp932 and FromCp932 turn each listed text into exactly its bytes and back, with
 * empty text giving empty bytes rather than no value. Both must give no value for text they cannot
 * represent or bytes they cannot decode.
 */
#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace {

struct Cp932Case {
    const char *name;
    QString text;
    QByteArray bytes;
};

class Cp932RoundTrip : public testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932RoundTrip, EncodesAndDecodes) {
    const Cp932Case &c = GetParam();
    // Comparing with a filled optional makes a missing value fail as well as wrong bytes.
    EXPECT_EQ(ToCp932(c.text), std::optional<QByteArray>(c.bytes));
    EXPECT_EQ(FromCp932(c.bytes), std::optional<QString>(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932RoundTrip,
    testing::Values(Cp932Case{"empty", QString(), QByteArray()},
                    Cp932Case{"latin", QStringLiteral("abc~\\"), QByteArray("abc~\\")},
                    Cp932Case{"halfwidth_katakana", QStringLiteral("ﾊﾟｽ"),
                              QByteArray("\xCA\xDF\xBD")},
                    Cp932Case{"fullwidth", QStringLiteral("パス"), QByteArray("\x83\x70\x83\x58")},
                    Cp932Case{"microsoft_wave_dash", QStringLiteral("～"), QByteArray("\x81\x60")}),
    [](const testing::TestParamInfo<Cp932Case> &info) { return info.param.name; });

TEST(Cp932, RefusesWhatItCannotRepresent) {
    // One unrepresentable character empties the whole result, not just that character.
    EXPECT_FALSE(ToCp932(QStringLiteral("a\U0001F600")).has_value());
    EXPECT_FALSE(ToCp932(QStringLiteral("Ω̃")).has_value());
    EXPECT_FALSE(FromCp932(QByteArray("\x83")).has_value()); // a lead byte without its partner
    EXPECT_FALSE(FromCp932(QByteArray("\x83\x7F")).has_value());
}

} // namespace
