/*
 * Works out how a viewer sizes and places a picture. FitShownSize gives the fractional shown size
 * for the size mode, and ShownPixels rounds it to whole pixels. CentredTopLeft places that size in
 * the picture area, and ZoomStep derives the next size from the size shown now. Each function
 * takes plain values and keeps no state.
 */
#include "view/picture_fit.h"

#include <cmath>

QSizeF FitShownSize(QSize natural, int saidai, int areaWidth, int areaHeight, qreal deviceRatio) {
    if (natural.isEmpty())
        return {};
    const double w = natural.width();
    const double h = natural.height();
    // Any mode other than screen size shows the natural size in device pixels: 3000x2000 at ratio
    // 2 gives 1500x1000.
    if (saidai != kScreenSize)
        return {w / deviceRatio, h / deviceRatio};
    // Example: 3000x2000 in a 1600x900 area gives 1600 by 1066.67, overrunning the height. A
    // square picture takes the height branch.
    if (w > h)
        return {double(areaWidth), areaWidth * h / w};
    return {areaHeight * w / h, double(areaHeight)};
}

QSize ShownPixels(QSizeF shown) {
    if (shown.isEmpty())
        return {};
    // Rounding could make a thin side 0 (0.4 rounds to 0), so each side is raised to at least 1.
    return {std::max(1, int(std::lround(shown.width()))),
            std::max(1, int(std::lround(shown.height())))};
}

QPoint CentredTopLeft(QSize shown, int areaLeft, int areaWidth, int areaHeight) {
    // Floor division keeps the centring symmetric for negative remainders too.
    const auto half = [](int gap) { return gap >= 0 ? gap / 2 : -((-gap + 1) / 2); };
    // Example: a 1000-wide picture in an 800-wide area gives gap -200, so x = areaLeft - 100. A
    // gap of -201 floors to -101.
    return {half(areaWidth - shown.width()) + areaLeft, half(areaHeight - shown.height())};
}

std::optional<QSize> ZoomStep(QSize shownNow, ZoomDirection direction) {
    const auto step = [direction](int side) {
        // The side is scaled in double: enlarging 100 gives 110, and shrinking 100 gives 90.9,
        // which is rounded to 91 below.
        return direction == ZoomDirection::Enlarge ? side * kZoomFactor : side / kZoomFactor;
    };
    const double width = step(shownNow.width());
    const double height = step(shownNow.height());
    // The bounds are checked before rounding, so shrinking a 1-pixel side (0.909) refuses the
    // step.
    const auto inBounds = [](double side) { return side >= 1.0 && side <= kZoomMaxSide; };
    if (!inBounds(width) || !inBounds(height))
        return std::nullopt;
    return QSize(int(std::lround(width)), int(std::lround(height)));
}
