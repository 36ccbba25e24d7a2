/*
 * Computes the settings dialog's scroll-bar ranges and the numbers derived from them. Every range
 * passes through Range, which raises a maximum below the minimum up to the minimum.
 */
#include "settings/dialog_rules.h"

#include "core/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallestEdge = 64; // smallest cell and strip thumbnail edge
constexpr int kCellBarRightAllowance = 16;
constexpr int kStripWidthDivisor = 5; // a strip thumbnail is at most a fifth of the screen
constexpr int kEdgeLargeStep = 16;
constexpr int kMillisecondsPerSecond = 1000;

BarRange Range(int minimum, int maximum, int smallStep, int largeStep) {
    return {minimum, std::max(minimum, maximum), smallStep, largeStep};
}

} // namespace

BarRange CellSizeBar(int usableWidth) {
    // For example, a usable width of 1000 gives 500 - 16 = 484; a width of 150 gives 59, which
    // Range raises to 64.
    const int maximum = int(std::nearbyint(usableWidth / 2.0 - kCellBarRightAllowance));
    return Range(kSmallestEdge, maximum, 1, kEdgeLargeStep);
}

BarRange PageCountBar() {
    return Range(2, 60, 1, 10);
}

BarRange IntervalBar() {
    return Range(1000, 10000, kMillisecondsPerSecond, kMillisecondsPerSecond);
}

BarRange StripSizeBar(int screenWidth) {
    return Range(kSmallestEdge, screenWidth / kStripWidthDivisor, 1, kEdgeLargeStep);
}

int ValueOnBar(int value, const BarRange &bar) {
    return std::clamp(value, bar.minimum, bar.maximum);
}

int FitCellSizeToRow(int value, int maximum, int usableWidth) {
    const int perRow = CellsPerRow(usableWidth, value);
    // Grows one pixel at a time while one pixel more would not lower the cells per row, stopping
    // at maximum.
    while (value < maximum && CellsPerRow(usableWidth, value + 1) >= perRow)
        ++value;
    return std::min(value, maximum);
}

int IntervalSeconds(int intervalMs) {
    // Truncates: 1500 ms shows as 1 second.
    return intervalMs / kMillisecondsPerSecond;
}
