/*
 * Checks the text helpers of the protect lists. FormatCount groups digits in threes with commas
 * and gives an empty string for zero, and UnchangedFilesMessage places the count inside a fixed
 * message.
 */
#include "rodarez/protect_lists.h"

#include <gtest/gtest.h>

namespace {

struct CountCase {
    qsizetype count;
    const char *shown;
};

class CountFormat : public testing::TestWithParam<CountCase> {};

TEST_P(CountFormat, GroupsThousandsAndLeavesZeroBlank) {
    EXPECT_EQ(FormatCount(GetParam().count), QString::fromUtf8(GetParam().shown));
}

// The cases sit on each grouping boundary: 999 stays bare, while 1000 becomes "1,000".
INSTANTIATE_TEST_SUITE_P(Counts, CountFormat,
                         testing::Values(CountCase{0, ""}, CountCase{1, "1"}, CountCase{999, "999"},
                                         CountCase{1000, "1,000"}, CountCase{1234, "1,234"},
                                         CountCase{32767, "32,767"}, CountCase{40000, "40,000"},
                                         CountCase{999999, "999,999"},
                                         CountCase{1234567, "1,234,567"}));

TEST(UnchangedFilesMessage, GivesTheCount) {
    EXPECT_EQ(UnchangedFilesMessage(3), QStringLiteral("変更できなかったﾌｧｲﾙがあります。（3 件）"));
}

} // namespace
