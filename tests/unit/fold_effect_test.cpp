#include "core/fold_effect.h"

#include <gtest/gtest.h>

namespace {

TEST(FoldStrips, A96PixelBoxHasFiveStripsAHalf) {
    // half 48, n = 4: strips j = 0..4 on either side, left and right in turn.
    for (int frame = 1; frame <= 24; ++frame)
        EXPECT_EQ(FoldFrameStrips(96, 96, frame).size(), 10u) << frame;
    EXPECT_TRUE(FoldFrameStrips(96, 96, 25).empty());
}

TEST(FoldStrips, FirstFrameOfA96PixelBox) {
    const auto strips = FoldFrameStrips(96, 96, 1);
    // j = 0: left strip x = 1*(48\24) + 11*0 = 2, y = 0; right strip mirrored index k = 3.
    EXPECT_EQ(strips[0].source, QRect(0, 0, 12, 96));
    EXPECT_EQ(strips[0].target, QRect(2, 0, 11, 96));
    EXPECT_EQ(strips[1].source, QRect(48, 0, 12, 96));
    EXPECT_EQ(strips[1].target, QRect(50, 0, 11, 96)); // y = (1*3)\4 = 0
    // j = 4: x = 2 + 44, y = (1*4)\4 = 1, height 96 - 2; its mirror k = -1 gives y = 0.
    EXPECT_EQ(strips[8].source, QRect(48, 0, 12, 96));
    EXPECT_EQ(strips[8].target, QRect(46, 1, 11, 94));
    EXPECT_EQ(strips[9].source, QRect(96, 0, 12, 96));
    EXPECT_EQ(strips[9].target, QRect(94, 0, 11, 96));
}

TEST(FoldStrips, HalfwayEveryStripIsGone) {
    for (const FoldStrip &strip : FoldFrameStrips(96, 96, 12))
        EXPECT_EQ(strip.target.width(), 0);
}

TEST(FoldStrips, UnfoldingMirrorsTheSag) {
    const auto strips = FoldFrameStrips(96, 96, 16); // m = 8, width 4
    // j = 1: left x = 8*2 + 4*1 = 20, y = (8*k)\4 with k = 2 -> 4; right y = (8*1)\4 = 2.
    EXPECT_EQ(strips[2].target, QRect(20, 4, 4, 96 - 8));
    EXPECT_EQ(strips[3].target, QRect(68, 2, 4, 96 - 4));
    // j = 4, k = -1: y = (8 * -1) \ 4 = -2 truncated toward zero, the strip reaches outside.
    EXPECT_EQ(strips[8].target, QRect(32, -2, 4, 100));
}

TEST(FoldStrips, NarrowBoxesDoNotDrift) {
    // Width 40: half 20 < 24, so half \ 24 = 0: strips only narrow and widen in place.
    const auto strips = FoldFrameStrips(40, 30, 6);
    ASSERT_EQ(strips.size(), 4u); // n = 20 \ 12 = 1: strips 0 and 1
    EXPECT_EQ(strips[0].target.x(), 0);
    EXPECT_EQ(strips[2].target.x(), 6);
    EXPECT_EQ(strips[1].target.x(), 20);
}

TEST(FoldStrips, TinyBoxesHaveOneStripAHalf) {
    // Width 20: half 10 < 12, n = 0: only strip 0 of each half, mirrored index -1.
    const auto strips = FoldFrameStrips(20, 20, 4);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].target, QRect(0, 0, 8, 20));
    EXPECT_EQ(strips[1].target, QRect(10, -1, 8, 22));
}

TEST(FoldStrips, HalfRoundsTiesToEven) {
    // 49 / 2 = 24.5 -> 24, 51 / 2 = 25.5 -> 26: the right strips start at half.
    EXPECT_EQ(FoldFrameStrips(49, 10, 1)[1].source.x(), 24);
    EXPECT_EQ(FoldFrameStrips(51, 10, 1)[1].source.x(), 26);
}

TEST(FoldFrames, HalfwayShowsOnlyTheBackgroundAndTheEndShowsThePicture) {
    QImage picture(96, 96, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QImage halfway = RenderFoldFrame(picture, 12, Qt::white);
    for (int y = 0; y < 96; y += 7)
        for (int x = 0; x < 96; x += 7)
            ASSERT_EQ(halfway.pixelColor(x, y), QColor(Qt::white));
    EXPECT_EQ(RenderFoldFrame(picture, 25, Qt::white), picture);
    const QImage early = RenderFoldFrame(picture, 2, Qt::white);
    EXPECT_EQ(early.pixelColor(10, 48), QColor(Qt::red));
    EXPECT_EQ(early.pixelColor(0, 48), QColor(Qt::white)); // drifted 2 * 2 pixels right
}

} // namespace
