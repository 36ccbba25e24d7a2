/*
 * Table tests for the rules behind the settings dialog's sliders: ranges and steps derived from a
 * screen width, clamping a stored value onto a range, widening a cell size while keeping the
 * number of thumbnails per row, and turning a millisecond interval into whole seconds. Every case
 * is a fixed input with its expected output.
 */
#include "settings/dialog_rules.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// A 1024 x 768 screen.
constexpr int kScreenWidth = 1024;
// Ten pixels less than the 1024 screen; the cell-size maximum follows from it as 1014 / 2 - 16 =
// 491.
constexpr int kUsableWidth = 1014;

struct BarCase {
    const char *name;
    BarRange bar;
    BarRange expected;
};

// Each BarCase builds its range when the table is instantiated; the test only compares the four
// fields.
class BarRangeTest : public testing::TestWithParam<BarCase> {};

TEST_P(BarRangeTest, RangeAndSteps) {
    const BarCase &c = GetParam();
    EXPECT_EQ(c.bar.minimum, c.expected.minimum) << c.name;
    EXPECT_EQ(c.bar.maximum, c.expected.maximum) << c.name;
    EXPECT_EQ(c.bar.smallStep, c.expected.smallStep) << c.name;
    EXPECT_EQ(c.bar.largeStep, c.expected.largeStep) << c.name;
}

// Narrow or negative widths must still give a usable bar: the maximum is held at the minimum, 64,
// instead of falling below it.
INSTANTIATE_TEST_SUITE_P(
    Table, BarRangeTest,
    testing::Values(BarCase{"cell size, 1024 wide", CellSizeBar(kUsableWidth), {64, 491, 1, 16}},
                    // 1015 / 2 - 16 = 491.5 and 1017 / 2 - 16 = 492.5 both go to the even neighbour
                    BarCase{"cell size, odd width", CellSizeBar(1015), {64, 492, 1, 16}},
                    BarCase{"cell size, odd width up", CellSizeBar(1017), {64, 492, 1, 16}},
                    BarCase{"page count", PageCountBar(), {2, 60, 1, 10}},
                    BarCase{"interval", IntervalBar(), {1000, 10000, 1000, 1000}},
                    BarCase{"strip size, 1024 wide", StripSizeBar(kScreenWidth), {64, 204, 1, 16}},
                    // screens narrower than 200 pixels: the maximum would fall below the minimum
                    BarCase{"cell size, 150 wide", CellSizeBar(140), {64, 64, 1, 16}},
                    BarCase{"strip size, 150 wide", StripSizeBar(150), {64, 64, 1, 16}},
                    BarCase{"cell size, no screen", CellSizeBar(-10), {64, 64, 1, 16}}));

// Values below 1000 or above 10000 move to the nearer end. Values inside are kept even when not a
// multiple of the 1000 step, as 1500 shows.
TEST(ValueOnBar, OutsideValuesTakeTheNearestEnd) {
    const BarRange interval = IntervalBar();
    const std::tuple<int, int> cases[] = {{3000, 3000}, {1500, 1500}, {999, 1000},
                                          {0, 1000},    {-2, 1000},   {50000, 10000}};
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(ValueOnBar(stored, interval), shown) << stored;
}

TEST(FitCellSizeToRow, LargestSizeKeepingTheRowCount) {
    // value, maximum, usable width, result
    const std::tuple<int, int, int, int> cases[] = {
        {96, 491, kUsableWidth, 98},   // 989 \ 98 = 10, 989 \ 99 = 9
        {98, 491, kUsableWidth, 98},   // already the largest
        {64, 491, kUsableWidth, 65},   // 989 \ 65 = 15, 989 \ 66 = 14
        {400, 491, kUsableWidth, 491}, // two per row up to the bar's end
        {491, 491, kUsableWidth, 491},
        {64, 64, 140, 64}, // a bar with one value
        {64, 64, 20, 64},  // no thumbnail fits a row at all
    };
    for (const auto &[value, maximum, width, result] : cases)
        EXPECT_EQ(FitCellSizeToRow(value, maximum, width), result) << value << " " << width;
}

// Milliseconds are truncated, not rounded: 1999 gives 1.
TEST(IntervalSeconds, WholeSeconds) {
    const std::tuple<int, int> cases[] = {{1000, 1}, {3000, 3}, {1999, 1}, {10000, 10}};
    for (const auto &[ms, seconds] : cases)
        EXPECT_EQ(IntervalSeconds(ms), seconds) << ms;
}

} // namespace
