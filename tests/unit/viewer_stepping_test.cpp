/*
 * Tests the viewer's 1-based stepping, which wraps at both ends. It also tests which indexes are
 * prepared ahead of a step and the text format of the two captions.
 */
#include "view/viewer_stepping.h"

#include <gtest/gtest.h>

namespace {

// One table row: the position and list length, then the expected results of stepping forward and
// back.
struct StepCase {
    int current;
    int count;
    int next;
    int previous;
};

class StepTable : public testing::TestWithParam<StepCase> {};

TEST_P(StepTable, WrapsBothWays) {
    const StepCase &c = GetParam();
    EXPECT_EQ(NextIndex(c.current, c.count), c.next);
    EXPECT_EQ(PreviousIndex(c.current, c.count), c.previous);
}

// Stepping from 12 of 12 wraps forward to 1. Position 15 in a list of 12 gives 1 forward and 12
// back, so an index beyond the end is treated as past the last. An empty list yields 0 both ways.
INSTANTIATE_TEST_SUITE_P(Viewer, StepTable,
                         testing::Values(StepCase{1, 1, 1, 1}, StepCase{1, 12, 2, 12},
                                         StepCase{12, 12, 1, 11}, StepCase{5, 12, 6, 4},
                                         StepCase{15, 12, 1, 12}, // the list shrank
                                         StepCase{1, 0, 0, 0}));

// At 1 of 2 the candidates would be 2, 1 and 2. The expected {2} shows that the current index and
// repeats are dropped, and a single picture leaves nothing.
TEST(AheadIndexes, NextTwoInTheStepDirectionThenTheOneBehind) {
    EXPECT_EQ(AheadIndexes(5, 12, 1), (std::vector<int>{6, 7, 4}));
    EXPECT_EQ(AheadIndexes(5, 12, -1), (std::vector<int>{4, 3, 6}));
    EXPECT_EQ(AheadIndexes(12, 12, 1), (std::vector<int>{1, 2, 11}));
    EXPECT_EQ(AheadIndexes(1, 2, 1), (std::vector<int>{2}));
    EXPECT_TRUE(AheadIndexes(1, 1, 1).empty());
}

// The path keeps "%1" literally, so it is not treated as a placeholder. The viewer caption puts
// two spaces before the path and the strip hover caption three.
TEST(ViewerCaption, NumberCountTwoBlanksPath) {
    EXPECT_EQ(ViewerCaption(3, 12, QStringLiteral("/p/a%1.jpg")),
              QStringLiteral("3 / 12  /p/a%1.jpg"));
    EXPECT_EQ(StripHoverCaption(7, 50, QStringLiteral("/p/b.jpg")),
              QStringLiteral("7 / 50   /p/b.jpg"));
}

} // namespace
