/*
 * Draws a picture box's centred caption and then its 3-D edge, using a fixed palette in place of
 * the system's edge colours.
 */
#include "core/caption_frame.h"

#include <QPainter>
#include <QPalette>
#include <QtWidgets/qdrawutil.h>

namespace {

// The system's 3-D colours: highlight, light, shadow and dark shadow.
QPalette EdgePalette() {
    QPalette palette;
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Dark, QColor(160, 160, 160));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    return palette;
}

} // namespace

void DrawCaptionFrame(QPainter &painter, const QRect &box, const QString &text, int edge) {
    if (!text.isEmpty())
        painter.drawText(box, Qt::AlignCenter, text);
    // Only kEdgeSunken draws the panel sunken; any other edge value, kEdgeRaised included, draws
    // it raised.
    qDrawWinPanel(&painter, box, EdgePalette(), edge == kEdgeSunken);
}
