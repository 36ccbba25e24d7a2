/*
 * Turns the strip's three animations into frame lists or per-frame rectangles that callers play
 * one frame at a time. None of the functions keeps state.
 */
#include "view/strip_motion.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kClickEffectHalf = kClickEffectFrames / 2;

int RoundToInt(double value) {
    return int(std::lround(value));
}

} // namespace

std::vector<int> GlideValues(int from, int target) {
    // Each step is added to the rounded value before it. The last entry is pushed as the target
    // itself. Example: 0 to 200 gives 10, 20, ..., 190, then 200.
    const double step = double(target - from) / kGlideSteps;
    std::vector<int> values;
    values.reserve(kGlideSteps);
    int value = from;
    for (int i = 0; i < kGlideSteps - 1; ++i) {
        value = RoundToInt(value + step);
        values.push_back(value);
    }
    values.push_back(target);
    return values;
}

std::vector<SideMoveFrame> SideMoveFrames(int stripLeft, int pictureLeft, int screenWidth,
                                          int stripWidth, int side) {
    // The strip crosses the screen width less its own, while the picture shifts by the strip's
    // width. Example: screen 1920 and strip 160 give 35.2 and 3.2 per frame.
    const double stripStep = double(screenWidth - stripWidth) / kSideMoveSteps;
    const double pictureStep = double(stripWidth) / kSideMoveSteps;
    const double direction = side == 0 ? -1.0 : 1.0;
    std::vector<SideMoveFrame> frames;
    frames.reserve(kSideMoveSteps);
    // The positions add up in double and are rounded only per frame, so rounding does not build
    // up.
    double x1 = stripLeft;
    double x2 = pictureLeft;
    for (int i = 0; i < kSideMoveSteps; ++i) {
        x1 += direction * stripStep;
        x2 -= direction * pictureStep;
        frames.push_back({RoundToInt(x1), RoundToInt(x2)});
    }
    return frames;
}

QRect StripClickEffectRect(QSize thumb, int frame) {
    // k runs from 20 down to 0 at frame 20 and back to 20 at frame 40, scaling the size by k/20.
    const int k = std::abs(kClickEffectHalf - frame);
    const double width = double(k) * thumb.width() / kClickEffectHalf;
    const double height = double(k) * thumb.height() / kClickEffectHalf;
    // Example: 120x90 at frame 10 gives 60x45 at (30, 23), since 22.5 rounds away from zero.
    return QRect(RoundToInt((thumb.width() - width) / 2), RoundToInt((thumb.height() - height) / 2),
                 RoundToInt(width), RoundToInt(height));
}
