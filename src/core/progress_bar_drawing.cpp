/*
 * Paints the two-coloured progress bar and works out where its window stands on screen.
 */
#include "core/progress_bar_drawing.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>

namespace {

constexpr int kGridBarRightGap = 5;

void DrawCentredText(QPainter &painter, const QRect &box, const QString &text,
                     const QColor &colour) {
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

void DrawProgressBar(QPainter &painter, const QRect &box, float fraction, const QString &text,
                     const QColor &back, const QColor &bar) {
    const double filled = std::clamp(double(fraction), 0.0, 1.0);
    // Truncated: a 200-pixel box at 0.4 fills 80 pixels, and the rest starts 80 pixels in with
    // width 120.
    const int fill = int(box.width() * filled);
    const QRect filledPart(box.left(), box.top(), fill, box.height());
    const QRect restPart(box.left() + fill, box.top(), box.width() - fill, box.height());
    painter.save();
    painter.fillRect(box, back);
    painter.fillRect(filledPart, bar);
    // The text is drawn twice, clipped to each part, so a character straddling the fill edge shows
    // half in each colour.
    painter.setClipRect(filledPart);
    DrawCentredText(painter, box, text, back);
    painter.setClipRect(restPart);
    DrawCentredText(painter, box, text, bar);
    painter.restore();
}

QRect ProgressBarGeometry(const ProgressBarAnchor &anchor) {
    const QRect &screen = anchor.screen;
    if (anchor.besideViewer) {
        const int width = std::max(1, screen.width() - anchor.stripWidth);
        const int left = screen.left() + (anchor.stripOnRight ? 0 : anchor.stripWidth);
        return {left, anchor.top, width, kProgressBarHeight};
    }
    const int width = screen.width() / 2;
    // A 1920-wide screen starting at 0 gives width 960 and left 1920 - 960 - 5 = 955.
    return {screen.left() + screen.width() - width - kGridBarRightGap, anchor.top, width,
            kProgressBarHeight};
}
