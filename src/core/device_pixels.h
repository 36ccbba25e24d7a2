#pragma once

#include <QSize>
#include <QSizeF>

// The device pixels a size in layout pixels covers on a screen with the given device pixel ratio
// (2 on a 4K screen at 200 %): pictures are decoded and stretched to this size so that they stay
// sharp, while the layout keeps its sizes.
inline QSize DevicePixels(QSize logical, qreal deviceRatio) {
    return (QSizeF(logical) * deviceRatio).toSize();
}
