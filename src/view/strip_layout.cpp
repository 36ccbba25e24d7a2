/*
 * Plain arithmetic for the strip: thumbnail sizes and left edges, StripBuildLayout's running top
 * with its overflow check, and the scroll-value helpers. Only StripBuildLayout keeps state, and
 * each place call advances it.
 */
#include "view/strip_layout.h"

#include <algorithm>
#include <cmath>

QSize StripThumbSize(QSize natural, int preSize) {
    if (natural.isEmpty())
        return {preSize, preSize};
    const auto scaled = [preSize](int side, int longer) {
        // Example: 4000x3000 at Pre_Size 120 gives 120 by round(120 * 3000 / 4000) = 90.
        return std::max(1, int(std::lround(double(preSize) * side / longer)));
    };
    // A square picture falls to the second branch and comes out Pre_Size by Pre_Size.
    if (natural.width() > natural.height())
        return {preSize, scaled(natural.height(), natural.width())};
    return {scaled(natural.width(), natural.height()), preSize};
}

int StripThumbLeft(int thumbWidth, int preSize) {
    // Example: Pre_Size 120 and width 90 give 15 + 4 = 19.
    return (preSize - thumbWidth) / 2 + kStripGap;
}

StripBuildLayout::Placement StripBuildLayout::place(int thumbHeight) {
    Placement placement;
    placement.top = nextThumbTop_;
    nextThumbTop_ += thumbHeight + kStripGap;
    // Example: view height 600 gives limit 592; 200-tall thumbnails go at tops 4, 208 and 412, and
    // the third overflows (616 > 592) with follow value 24.
    placement.overflows = nextThumbTop_ > limit_;
    if (placement.overflows) {
        scrolls_ = true;
        placement.followValue = nextThumbTop_ - limit_;
    }
    return placement;
}

int StripBuildLayout::scrollMaximum() const {
    // This equals the follow value of the last overflowing thumbnail.
    return scrolls_ ? std::max(0, nextThumbTop_ - limit_) : 0;
}

int StripHalfStep(int value, int preSize, int maximum, bool up) {
    const int half = int(std::lround(preSize / 2.0));
    // Example: Pre_Size 120 moves 60, so an upward step from 30 clamps to 0.
    return std::clamp(up ? value - half : value + half, 0, std::max(0, maximum));
}

int StripTargetFor(int thumbTop, int maximum) {
    // Example: maximum 100 and top 102 give 100; top 100 gives 96.
    return maximum < thumbTop ? maximum : thumbTop - kStripGap;
}
