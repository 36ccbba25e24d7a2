#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The 3-D edges drawn around a picture box.
enum EdgeStyle : int {
    kEdgeRaised = 5,  // after drawing a thumbnail or a picture
    kEdgeSunken = 10, // a strip thumbnail while the mouse button is held on it
};

// Draws text centred in box (in the painter's font and pen), then a two-pixel 3-D edge along
// the inside of the box's four sides. Callers paint the picture first and call this after it.
void DrawCaptionFrame(QPainter &painter, const QRect &box, const QString &text, int edge);
