#pragma once

#include "core/state_values.h"

#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <optional>

// How large a viewer shows a picture and where: the two size modes, centring, and the zoom steps.

// A zoom step multiplies or divides the shown size by this.
inline constexpr double kZoomFactor = 1.1;
// The largest side a zoom step may produce; a step past it, or below one pixel, does nothing.
inline constexpr int kZoomMaxSide = 32767;

enum class ZoomDirection { Enlarge, Shrink };

// The size a picture of natural size is shown at, before rounding, in layout pixels. Screen size
// fits only the one dimension its orientation names (wider than tall: the width, otherwise the
// height), so the other may overrun the area. Actual size shows one picture pixel on each device
// pixel: the natural size divided by the screen's device pixel ratio. An empty picture is shown
// empty.
QSizeF FitShownSize(QSize natural, int saidai, int areaWidth, int areaHeight,
                    qreal deviceRatio = 1.0);

// The whole-pixel size of a shown size; a non-empty picture keeps at least one pixel per side.
QSize ShownPixels(QSizeF shown);

// Top-left corner that centres a picture of size shown in the area starting at areaLeft, 0.
// Either value may be negative: a picture larger than the area is cut equally on both sides.
QPoint CentredTopLeft(QSize shown, int areaLeft, int areaWidth, int areaHeight);

// One zoom step from the size shown now, or nothing when the step would leave the bounds.
std::optional<QSize> ZoomStep(QSize shownNow, ZoomDirection direction);
