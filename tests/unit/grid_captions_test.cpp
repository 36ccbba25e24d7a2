/*
 * Checks the caption and hover texts shown by the grid, and the percent steps shown while pictures
 * load. The ProgressCaption cases vary the page-limit mode and the draw state, while
 * AdvanceProgress is fed back the fraction it returned, as a caller would do.
 */
#include "core/grid_captions.h"
#include "core/grid_layout.h"
#include "core/progress_steps.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct CaptionCase {
    int limitMode;
    int drawState;
    QString caption; // entry 12 of 150, 40 a page
};

class ProgressCaptions : public testing::TestWithParam<CaptionCase> {};

// Only draw state 1 adds the stop hint, and kPageAll leaves out the Max part.
TEST_P(ProgressCaptions, ShowStopHintOnlyWhileOvergrown) {
    const CaptionCase c = GetParam();
    // Entry 12 of 150 with 40 a page, for every case.
    EXPECT_EQ(ProgressCaption(12, 150, 40, c.limitMode, c.drawState), c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, ProgressCaptions,
    testing::Values(CaptionCase{kPageFixed, 1, QStringLiteral("12/150  Max(40)   Esc－中止")},
                    CaptionCase{kPageScreenful, 1, QStringLiteral("12/150  Max(40)   Esc－中止")},
                    CaptionCase{kPageFixed, 0, QStringLiteral("12/150  Max(40)")},
                    CaptionCase{kPageFixed, 2, QStringLiteral("12/150  Max(40)")},
                    CaptionCase{kPageAll, 1, QStringLiteral("12/150   Esc－中止")},
                    CaptionCase{kPageAll, 0, QStringLiteral("12/150")}));

TEST(HoverTexts, NameTheEntryAndItsPath) {
    // The index and total are joined by a slash, followed by three spaces and the path.
    EXPECT_EQ(FolderHoverText(3, 25, QStringLiteral("/pics/c.jpg")),
              QStringLiteral("3/25   /pics/c.jpg"));
    // The picture count follows the path in parentheses.
    EXPECT_EQ(TopImageHoverText(2, 7, QStringLiteral("/pics/旅行"), 31),
              QStringLiteral("2/7   /pics/旅行　 含画像数 (31)"));
    EXPECT_EQ(SubListHoverText(11, 12, QStringLiteral("/pics/k.gif")),
              QStringLiteral("ﾄｯﾌﾟ画像からの一覧表  11/12   /pics/k.gif"));
}

struct ProgressCase {
    int loadTotal;
    std::vector<int> percents; // after each picture
};

class ProgressTexts : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTexts, AdvanceOnePictureAtATime) {
    const ProgressCase c = GetParam();
    float fraction = 0;
    for (const int expected : c.percents) {
        // Each call adds one picture's share to the running fraction.
        const ProgressStep step = AdvanceProgress(fraction, c.loadTotal);
        EXPECT_EQ(step.percent, expected);
        EXPECT_EQ(ProgressText(step.percent), QString::number(expected) + u'%');
        // Each next step starts from the fraction just returned, so any error would pile up over a
        // long pass.
        fraction = step.fraction;
    }
}

// Percents are cut down, not rounded: 2/3 shows 66, and with 70 pictures 3/70 shows 4.
INSTANTIATE_TEST_SUITE_P(Progress, ProgressTexts,
                         testing::Values(ProgressCase{4, {25, 50, 75, 100}},
                                         ProgressCase{3, {33, 66, 100}},
                                         ProgressCase{7, {14, 28, 42, 57, 71, 85, 100}},
                                         ProgressCase{70, {1, 2, 4, 5, 7}},
                                         ProgressCase{2, {50, 100}}));

TEST(ProgressTexts, StayExactOverLongPasses) {
    float fraction = 0;
    ProgressStep step;
    for (int i = 0; i < 20000; ++i) {
        step = AdvanceProgress(fraction, 20000);
        fraction = step.fraction;
        // Halfway through, after 10000 steps of 1/20000 each.
        if (i == 9999) {
            EXPECT_EQ(step.percent, 50);
        }
    }
    EXPECT_EQ(step.percent, 100);
    // After twenty thousand steps the fraction must still equal 1 within EXPECT_FLOAT_EQ's
    // tolerance.
    EXPECT_FLOAT_EQ(fraction, 1.0f);
}

} // namespace
