/*
 * Tests the pure geometry behind the thumbnail strip and the viewer. It covers how a thumbnail is
 * sized into a square box and centred in it, and how thumbnails stack down the strip and when they
 * overflow. It also checks half-step scrolling, the scroll target for a thumbnail, and the glide
 * and side-move animation frames. The last two checks are the click shrink effect and where the
 * picture area and strip sit on the screen. All expected values are worked numbers, with no
 * drawing.
 */
#include "view/strip_layout.h"
#include "view/strip_motion.h"
#include "view/viewer_layout.h"

#include <gtest/gtest.h>

namespace {

struct ThumbCase {
    QSize natural;
    QSize thumb;
    int left;
};

class StripThumbTable : public testing::TestWithParam<ThumbCase> {};

TEST_P(StripThumbTable, SizeAndLeftForPreSize128) {
    const ThumbCase &c = GetParam();
    // The longest side is scaled to 128 and the other side follows the aspect ratio. For example,
    // 1024 x 768 becomes 128 x 96.
    const QSize thumb = StripThumbSize(c.natural, 128);
    EXPECT_EQ(thumb, c.thumb);
    // The left edge is 4 + (128 - width) / 2, so a 96-wide thumbnail starts at 20.
    EXPECT_EQ(StripThumbLeft(thumb.width(), 128), c.left);
}

INSTANTIATE_TEST_SUITE_P(Strip, StripThumbTable,
                         testing::Values(ThumbCase{{1024, 768}, {128, 96}, 4},
                                         ThumbCase{{768, 1024}, {96, 128}, 20},
                                         ThumbCase{{500, 500}, {128, 128}, 4},
                                         ThumbCase{{1, 1}, {128, 128}, 4},
                                         ThumbCase{{20000, 1}, {128, 1}, 4}, // never 0 tall
                                         ThumbCase{{}, {128, 128}, 4}));     // blank picture

TEST(StripBuild, FiftyLandscapeThumbnailsOverflowAtTheSeventh) {
    StripBuildLayout layout(700); // visible limit 692
    for (int i = 1; i <= 50; ++i) {
        // Each 96-tall thumbnail moves the next top down by 100, its height plus a 4-pixel gap,
        // starting from 4.
        const auto placement = layout.place(96);
        EXPECT_EQ(placement.top, 4 + (i - 1) * 100);
        EXPECT_EQ(placement.overflows, i >= 7) << "thumbnail " << i;
        // The seventh thumbnail spans 604 to 700, past the limit of 692. Its followValue of 12 is
        // 604 + 96 + 4 - 692.
        if (i == 7) {
            EXPECT_EQ(placement.top, 604);
            EXPECT_EQ(placement.followValue, 12);
        }
    }
    EXPECT_TRUE(layout.scrolls());
    // 5004 is 4 + 50 x 100, and the scroll maximum 4312 is 5004 - 692.
    EXPECT_EQ(layout.NextThumbTop(), 5004);
    EXPECT_EQ(layout.scrollMaximum(), 4312);
}

TEST(StripBuild, ThumbnailsThatFitNeverScroll) {
    StripBuildLayout layout(700);
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(layout.place(96).overflows);
    EXPECT_FALSE(layout.scrolls());
    EXPECT_EQ(layout.scrollMaximum(), 0);
}

TEST(StripBuild, LongStripsKeepTheirFullRange) {
    StripBuildLayout layout(700);
    for (int i = 0; i < 20000; ++i)
        layout.place(96);
    // 20000 thumbnails give a maximum of 1999312, so the range is not cut to 16 bits.
    EXPECT_EQ(layout.scrollMaximum(), 4 + 20000 * 100 - 692);
}

struct HalfStepCase {
    int value;
    bool up;
    int expected;
};

class StripHalfSteps : public testing::TestWithParam<HalfStepCase> {};

TEST_P(StripHalfSteps, StayWithinTheStrip) {
    const HalfStepCase &c = GetParam();
    // A half step is 128 / 2 = 64, clamped to between 0 and 4312: 100 up gives 36, 30 up gives 0,
    // and 4300 down gives 4312.
    EXPECT_EQ(StripHalfStep(c.value, 128, 4312, c.up), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Strip, StripHalfSteps,
                         testing::Values(HalfStepCase{0, true, 0}, HalfStepCase{30, true, 0},
                                         HalfStepCase{100, true, 36}, HalfStepCase{0, false, 64},
                                         HalfStepCase{4300, false, 4312},
                                         HalfStepCase{4312, false, 4312}));

TEST(StripTarget, CurrentThumbnailFourPixelsBelowTheTopOrTheEnd) {
    // The target is the thumbnail's top minus 4, clamped to the scroll maximum: 604 gives 600,
    // while 4904 - 4 passes 4312 and is cut to it.
    EXPECT_EQ(StripTargetFor(604, 4312), 600);
    EXPECT_EQ(StripTargetFor(4304, 4312), 4300);
    EXPECT_EQ(StripTargetFor(4904, 4312), 4312);
}

TEST(StripGlide, TwentyStepsEndingAtTheTarget) {
    // Twenty equal steps of 600 / 20 = 30, so the first value is 30 and the tenth is 300.
    const auto values = GlideValues(0, 600);
    ASSERT_EQ(values.size(), 20u);
    EXPECT_EQ(values.front(), 30);
    EXPECT_EQ(values[9], 300);
    EXPECT_EQ(values.back(), 600);
    // Going backwards, the values never rise and end exactly on 7, even though 593 does not divide
    // evenly into 20 steps.
    const auto back = GlideValues(600, 7);
    EXPECT_EQ(back.back(), 7);
    for (size_t i = 1; i < back.size(); ++i)
        EXPECT_LE(back[i], back[i - 1]);
}

TEST(StripSideMove, FiftyFramesAcrossTheScreen) {
    // Strip 156 wide on the right of a 1024-pixel screen; the picture's left is 100.
    const auto frames = SideMoveFrames(868, 100, 1024, 156, 0);
    ASSERT_EQ(frames.size(), 50u);
    // The picture moves right by the strip's width: each frame adds 156 / 50 = 3.12, so the first
    // frame gives 103 and the last gives 256.
    EXPECT_EQ(frames.front().stripLeft, 851); // 868 - 17.36
    EXPECT_EQ(frames.front().pictureLeft, 103);
    EXPECT_EQ(frames.back().stripLeft, 0);
    EXPECT_EQ(frames.back().pictureLeft, 256);
    // Direction 1 runs the same move in reverse, back to 868 and 100.
    const auto back = SideMoveFrames(0, 256, 1024, 156, 1);
    EXPECT_EQ(back.back().stripLeft, 868);
    EXPECT_EQ(back.back().pictureLeft, 100);
}

TEST(StripClickEffect, ShrinksIntoTheCentreAndGrowsBack) {
    const QSize thumb(128, 96);
    EXPECT_EQ(StripClickEffectRect(thumb, 0), QRect(0, 0, 128, 96));
    // At frame 10 the rectangle is half size and centred, so (128 - 64) / 2 = 32 and (96 - 48) / 2
    // = 24.
    EXPECT_EQ(StripClickEffectRect(thumb, 10), QRect(32, 24, 64, 48));
    EXPECT_TRUE(StripClickEffectRect(thumb, 20).isEmpty());
    EXPECT_EQ(StripClickEffectRect(thumb, 30), QRect(32, 24, 64, 48));
    EXPECT_EQ(StripClickEffectRect(thumb, kClickEffectFrames - 1), QRect(0, 0, 128, 96));
    // Every frame stays inside the thumbnail or is empty, so the effect never draws outside its
    // cell.
    for (int f = 0; f < kClickEffectFrames; ++f)
        EXPECT_TRUE(QRect(QPoint(0, 0), thumb).contains(StripClickEffectRect(thumb, f)) ||
                    StripClickEffectRect(thumb, f).isEmpty());
}

struct LayoutCase {
    bool stripShown;
    int prePos;
    int viewLeft;
    int viewWidth;
    QRect strip;
};

class ViewerLayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(ViewerLayoutTable, PictureAreaBesideTheStrip) {
    const LayoutCase &c = GetParam();
    // 1024 x 768 screen, chrome 50, Pre_Size 128, scroll bar 16: strip 156 wide, area 718 tall.
    const ViewerLayout layout =
        ComputeViewerLayout({1024, 768}, 50, c.stripShown, 128, c.prePos, 16);
    EXPECT_EQ(layout.viewLeft, c.viewLeft);
    EXPECT_EQ(layout.viewWidth, c.viewWidth);
    // 718 is the 768-pixel screen less the 50 pixels of chrome, whether or not the strip shows.
    EXPECT_EQ(layout.viewHeight, 718);
    EXPECT_EQ(layout.strip, c.strip);
    if (c.stripShown) {
        // The scroll bar rectangle is the same for both strip positions, so it is given relative
        // to the strip, at 156 - 20 = 136 and 718 - 4 = 714 tall.
        EXPECT_EQ(layout.scrollBar, QRect(136, 0, 16, 714));
    }
}

INSTANTIATE_TEST_SUITE_P(Viewer, ViewerLayoutTable,
                         testing::Values(LayoutCase{false, 1, 0, 1024, {}},
                                         LayoutCase{true, 0, 160, 860, {0, 0, 156, 718}},
                                         LayoutCase{true, 1, 4, 860, {868, 0, 156, 718}}));

} // namespace
