#include "view/picture_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    QSize natural;
    int saidai;
    QSize area;
    int areaLeft;
    QSize shown;
    QPoint topLeft;
};

class FitTable : public testing::TestWithParam<FitCase> {};

TEST_P(FitTable, ShownSizeAndPlace) {
    const FitCase &c = GetParam();
    const QSize shown =
        ShownPixels(FitShownSize(c.natural, c.saidai, c.area.width(), c.area.height()));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(CentredTopLeft(shown, c.areaLeft, c.area.width(), c.area.height()), c.topLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, FitTable,
    testing::Values(
        // Fitted by orientation only: the landscape picture overruns the area's height.
        FitCase{{4000, 3000}, kScreenSize, {1000, 700}, 0, {1000, 750}, {0, -25}},
        FitCase{{3000, 4000}, kScreenSize, {1000, 700}, 0, {525, 700}, {237, 0}},
        FitCase{{2000, 2000}, kScreenSize, {1000, 700}, 0, {700, 700}, {150, 0}},
        // The picture area starts right of a strip on the left.
        FitCase{{3000, 4000}, kScreenSize, {1000, 700}, 156, {525, 700}, {393, 0}},
        // Actual size, larger than the area: centred at negative offsets.
        FitCase{{1600, 1000}, kActualSize, {1000, 700}, 4, {1600, 1000}, {-296, -150}},
        // Full screen, 1024 x 768.
        FitCase{{800, 600}, kScreenSize, {1024, 768}, 0, {1024, 768}, {0, 0}},
        FitCase{{600, 800}, kScreenSize, {1024, 768}, 0, {576, 768}, {224, 0}},
        FitCase{{800, 600}, kActualSize, {1024, 768}, 0, {800, 600}, {112, 84}},
        // One pixel, and a sliver that would round to nothing.
        FitCase{{1, 1}, kScreenSize, {1024, 768}, 0, {768, 768}, {128, 0}},
        FitCase{{10000, 1}, kScreenSize, {1000, 700}, 0, {1000, 1}, {0, 349}},
        // A blank picture shows nothing.
        FitCase{{}, kScreenSize, {1000, 700}, 0, {}, {500, 350}}));

TEST(Fit, DevicePixelRatioHalvesOnlyTheActualSize) {
    // Ratio 2: actual size shows one picture pixel per device pixel; screen size fills the same
    // area in layout pixels as at ratio 1.
    EXPECT_EQ(ShownPixels(FitShownSize({1600, 1000}, kActualSize, 1000, 700, 2.0)),
              QSize(800, 500));
    EXPECT_EQ(ShownPixels(FitShownSize({801, 601}, kActualSize, 1000, 700, 2.0)), QSize(401, 301));
    EXPECT_EQ(ShownPixels(FitShownSize({4000, 3000}, kScreenSize, 1000, 700, 2.0)),
              QSize(1000, 750));
    EXPECT_EQ(ShownPixels(FitShownSize({900, 600}, kActualSize, 1000, 700, 1.5)), QSize(600, 400));
}

TEST(Zoom, StepsByOneTenthFromTheSizeShown) {
    QSize size(400, 300);
    const QSize enlarged[] = {{440, 330}, {484, 363}, {532, 399}};
    for (const QSize &expected : enlarged) {
        size = ZoomStep(size, ZoomDirection::Enlarge).value();
        EXPECT_EQ(size, expected);
    }
    const QSize shrunk[] = {{484, 363}, {440, 330}, {400, 300}};
    for (const QSize &expected : shrunk) {
        size = ZoomStep(size, ZoomDirection::Shrink).value();
        EXPECT_EQ(size, expected);
    }
}

struct BoundCase {
    QSize from;
    ZoomDirection direction;
    bool moves;
};

class ZoomBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(ZoomBounds, StepPastTheBoundsDoesNothing) {
    const BoundCase &c = GetParam();
    EXPECT_EQ(ZoomStep(c.from, c.direction).has_value(), c.moves);
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, ZoomBounds,
    testing::Values(BoundCase{{29788, 100}, ZoomDirection::Enlarge, true},  // 32767
                    BoundCase{{29789, 100}, ZoomDirection::Enlarge, false}, // 32768
                    BoundCase{{100, 30000}, ZoomDirection::Enlarge, false},
                    BoundCase{{2, 2}, ZoomDirection::Shrink, true},     // 1.82
                    BoundCase{{100, 1}, ZoomDirection::Shrink, false},  // 0.91
                    BoundCase{{100, 0}, ZoomDirection::Enlarge, false}, // blank picture
                    BoundCase{{1, 1}, ZoomDirection::Enlarge, true}));

TEST(Zoom, HeldShrinkKeyNeverReachesZeroPixels) {
    QSize size(1000, 3);
    for (int i = 0; i < 200; ++i) {
        if (auto next = ZoomStep(size, ZoomDirection::Shrink))
            size = *next;
    }
    EXPECT_GE(size.width(), 1);
    EXPECT_GE(size.height(), 1);
}

} // namespace
