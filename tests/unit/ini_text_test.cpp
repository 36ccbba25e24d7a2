/*
 * Table-driven tests for the two INI helpers: FindIniValue reads one value out of raw text, and
 * SetIniValue returns the text with one key set. Each table row carries a label that PrintTo hands
 * to GoogleTest, so a failing row is named by its label. The find rows pin down case-insensitive
 * names, trimming of blanks and of one pair of matching outer quotes, and comment lines that start
 * with ';'. They also show that only the first section of a name is searched. The set rows check
 * that every byte outside the changed line comes back unchanged.
 */
#include "core/ini_text.h"

#include <gtest/gtest.h>

namespace {

// A row writes kMissing where FindIniValue must report no value at all, which is not the same as
// an empty value ("").
constexpr std::nullopt_t kMissing = std::nullopt;

// One lookup: `what` labels the row, and `expected` is nullopt when the key must not be found.
struct FindCase {
    const char *what;
    const char *text;
    const char *section;
    const char *key;
    std::optional<QByteArray> expected;
};

// GoogleTest finds this overload by argument-dependent lookup in the same namespace, so a failing
// parameter is printed as its label rather than as a byte dump of the struct.
void PrintTo(const FindCase &c, std::ostream *out) {
    *out << c.what;
}

class FindIniValueTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindIniValueTest, FindsAsTheProfileFunctions) {
    const FindCase &c = GetParam();
    // The label is streamed after the assertion so the failure message names the row as well.
    EXPECT_EQ(FindIniValue(c.text, c.section, c.key), c.expected) << c.what;
}

// In "later section of the name ignored", k sits only in the second [S], so it stays missing
// although the section exists. "header without ]" still opens S, and "text after ]" shows that a
// header line never also holds a key. Only ';' starts a comment, so "#k" is an ordinary key, and a
// "#k" line without '=' is skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, FindIniValueTest,
    testing::Values(FindCase{"plain", "[S]\r\nk=v\r\n", "S", "k", "v"},
                    FindCase{"names ignore case", "[lumora_rodarez]\nBack_Color=255\n",
                             "Lumora_Rodarez", "back_Color", "255"},
                    FindCase{"missing key", "[S]\nk=v\n", "S", "x", kMissing},
                    FindCase{"missing section", "[S]\nk=v\n", "T", "k", kMissing},
                    FindCase{"empty text", "", "S", "k", kMissing},
                    FindCase{"empty value", "[S]\nk=\n", "S", "k", ""},
                    FindCase{"LF lines", "[S]\nk=v", "S", "k", "v"},
                    FindCase{"lone CR lines", "[S]\rk=v\r", "S", "k", "v"},
                    FindCase{"blanks around name and value", "[S]\n \t k \v= \t v w \f\n", "S", "k",
                             "v w"},
                    FindCase{"blanks around the section", "  [ \tS  ]  \nk=v\n", "S", "k", "v"},
                    FindCase{"names asked with spaces", "[S]\nk=v\n", " S ", " k ", "v"},
                    FindCase{"double quotes", "[S]\nk= \"  v  \" \n", "S", "k", "  v  "},
                    FindCase{"single quotes", "[S]\nk='v'\n", "S", "k", "v"},
                    FindCase{"only the outer quotes", "[S]\nk=\"'v'\"\n", "S", "k", "'v'"},
                    FindCase{"quotes that differ stay", "[S]\nk=\"v'\n", "S", "k", "\"v'"},
                    FindCase{"a lone quote stays", "[S]\nk=\"\n", "S", "k", "\""},
                    FindCase{"empty quotes", "[S]\nk=\"\"\n", "S", "k", ""},
                    FindCase{"first key wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
                    FindCase{"later section of the name ignored", "[S]\na=1\n[T]\n[S]\nk=3\n", "S",
                             "k", kMissing},
                    FindCase{"first section wins", "[S]\nk=1\n[s]\nk=2\n", "S", "k", "1"},
                    FindCase{"key of another section", "[T]\nk=1\n[S]\n", "S", "k", kMissing},
                    FindCase{"comment line", "[S]\n;k=1\n  ;k=2\nk=3\n", "S", "k", "3"},
                    FindCase{"only comments", "[S]\n;k=1\n", "S", "k", kMissing},
                    FindCase{"line without =", "[S]\nk\nk=5\n", "S", "k", "5"},
                    FindCase{"only a line without =", "[S]\nk\n", "S", "k", kMissing},
                    FindCase{"key before any section", "k=1\n[S]\n", "S", "k", kMissing},
                    FindCase{"text after ] ignored", "[S] k=0\nk=1\n", "S", "k", "1"},
                    FindCase{"header without ]", "[S\nk=1\n", "S", "k", "1"},
                    FindCase{"semicolon in a value", "[S]\nk=;x\n", "S", "k", ";x"},
                    FindCase{"= in a value", "[S]\nk=a=b\n", "S", "k", "a=b"},
                    FindCase{"# is no comment", "[S]\n#k=1\n#k\n", "S", "#k", "1"}));

// One edit: `before` is the input text, and `after` must equal the returned text byte for byte.
struct SetCase {
    const char *what;
    const char *before;
    const char *section;
    const char *key;
    const char *value;
    const char *after;
};

void PrintTo(const SetCase &c, std::ostream *out) {
    *out << c.what;
}

class SetIniValueTest : public testing::TestWithParam<SetCase> {};

TEST_P(SetIniValueTest, ChangesOnlyWhatItMust) {
    const SetCase &c = GetParam();
    // QByteArray(c.after) is built from a C string and stops at the first NUL, so no row can
    // expect binary bytes; the binary case is therefore a test of its own.
    EXPECT_EQ(SetIniValue(c.before, c.section, c.key, c.value), QByteArray(c.after)) << c.what;
}

// A new key goes right after the section's last key line, ahead of blank lines or comments before
// the next header. The line break is taken from the existing text, with CR LF for text that has
// none. A missing final break is added before appending. A quoted value is replaced without its
// quotes, and only the first section of the name is changed.
INSTANTIATE_TEST_SUITE_P(
    Table, SetIniValueTest,
    testing::Values(
        SetCase{"new file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
        SetCase{"empty value", "", "S", "k", "", "[S]\r\nk=\r\n"},
        SetCase{"names trimmed of spaces", "", " S ", " k ", "v", "[S]\r\nk=v\r\n"},
        SetCase{"replace in place", "[S]\r\nk=1\r\nz=0\r\n", "S", "k", "22",
                "[S]\r\nk=22\r\nz=0\r\n"},
        SetCase{"replace keeps case, blanks and comments", "; c\r\n[s]\r\nK = 1 \r\n", "S", "k",
                "2", "; c\r\n[s]\r\nK = 2 \r\n"},
        SetCase{"replace a quoted value", "[S]\nk=\"1\"\n", "S", "k", "2", "[S]\nk=2\n"},
        SetCase{"first of two keys", "[S]\nk=1\nk=2\n", "S", "k", "9", "[S]\nk=9\nk=2\n"},
        SetCase{"first of two sections", "[S]\na=1\n[S]\nk=2\n", "S", "k", "9",
                "[S]\na=1\nk=9\n[S]\nk=2\n"},
        SetCase{"append after the last key", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n", "S", "C", "3",
                "[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n"},
        SetCase{"append before a trailing comment", "[S]\nA=1\n; about T\n[T]\n", "S", "C", "3",
                "[S]\nA=1\nC=3\n; about T\n[T]\n"},
        SetCase{"append to a section without keys", "[S]\r\n\r\n", "S", "k", "v",
                "[S]\r\nk=v\r\n\r\n"},
        SetCase{"LF file stays LF", "[S]\nA=1\n", "S", "k", "v", "[S]\nA=1\nk=v\n"},
        SetCase{"CR file stays CR", "[S]\rA=1\r", "S", "k", "v", "[S]\rA=1\rk=v\r"},
        SetCase{"last line without a break", "[S]\r\nA=1", "S", "k", "v", "[S]\r\nA=1\r\nk=v\r\n"},
        SetCase{"header without a break", "[S]", "S", "k", "v", "[S]\r\nk=v\r\n"},
        SetCase{"new section at the end", "[T]\r\nB=2\r\n", "S", "k", "v",
                "[T]\r\nB=2\r\n[S]\r\nk=v\r\n"},
        SetCase{"new section after a text without a final break", "[T]\nB=2", "S", "k", "v",
                "[T]\nB=2\n[S]\nk=v\n"},
        SetCase{"line without = is no key", "[S]\nk\n", "S", "k", "v", "[S]\nk=v\nk\n"}));

TEST(SetIniValue, KeepsBinaryBytesItDoesNotTouch) {
    // The length 9 is given because the data starts with NUL; the trailing "\r\n" makes "[S]"
    // begin its own line.
    const QByteArray garbage("\x00\xff\x80junk\r\n", 9);
    const QByteArray before = garbage + "[S]\r\nk=1\r\n" + garbage;
    EXPECT_EQ(SetIniValue(before, "S", "k", "2"), garbage + "[S]\r\nk=2\r\n" + garbage);
}

// 7919 mod 256 is 239, which is odd, so i * 7919 mod 256 runs through all 256 byte values every
// 256 steps. The noise therefore holds NULs, CRs, LFs, '[' and '=' many times over.
TEST(FindIniValue, ReadsThroughBinaryGarbage) {
    QByteArray text(4096, '\0');
    for (int i = 0; i < text.size(); ++i)
        text[i] = char((i * 7919) % 256);
    // The leading "\n" closes whatever line the noise left open, so "[S]" starts a line of its
    // own.
    EXPECT_EQ(FindIniValue(text + "\n[S]\nk=1\n", "S", "k"), QByteArray("1"));
}

} // namespace
