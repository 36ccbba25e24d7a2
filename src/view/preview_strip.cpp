/*
 * Draws the preview strip's thumbnail column shifted by contentTop_, with a yellow marker box
 * behind the current thumbnail. It turns mouse presses, moves and releases into thumbnail signals.
 * Box rects are in content pixels, and the widget converts to and from them by adding or
 * subtracting contentTop_. The scroll bar drives contentTop_ as its negated value, and the click
 * effect swaps one box's look through showEffectFrame.
 */
#include "view/preview_strip.h"

#include "view/strip_layout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

const QColor kMarkerColour(255, 255, 0);
// The marker box reaches this far around the current thumbnail's cell.
constexpr int kMarkerMargin = 2;

} // namespace

PreviewStrip::PreviewStrip(int preSize, const QColor &background, QWidget *parent)
    : QWidget(parent), preSize_(preSize), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    VScroll = new QScrollBar(Qt::Vertical, this);
    // Bar value v shows content from row v on, so the content top is -v.
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int value) { setContentTop(-value); });
}

void PreviewStrip::addThumb(const QRect &rect, const QImage &picture) {
    boxes_.add({rect, picture, background_, rect});
    // The new box is the last one, so its index is count - 1.
    updateThumb(boxes_.count() - 1);
}

void PreviewStrip::setContentTop(int top) {
    // An unchanged top skips the repaint.
    if (top == contentTop_)
        return;
    contentTop_ = top;
    update();
}

void PreviewStrip::setMarker(int index) {
    if (index == marker_)
        return;
    // The old marker's area is repainted as well as the new one's, so the old yellow box is
    // erased.
    updateThumb(marker_);
    marker_ = index;
    updateThumb(marker_);
}

void PreviewStrip::updateThumb(int index) {
    const QRect rect = boxes_.rect(index);
    // A null rect means there is no box to repaint.
    if (rect.isNull())
        return;
    // The marker box reaches around the cell, so repaint that much.
    update(QRect(0, rect.top() - kMarkerMargin + contentTop_, width(),
                 rect.height() + 2 * kMarkerMargin));
}

int PreviewStrip::thumbAt(const QPoint &point) const {
    // The widget point is turned into content pixels before the lookup.
    return boxes_.indexAt(point - QPoint(0, contentTop_));
}

void PreviewStrip::showEffectFrame(int index, const QImage &scratch, const QRect &frame) {
    const int previous = boxes_.effectIndex();
    QImage shown;
    // For an index without a box, shown stays null, which is what ends the effect.
    if (boxes_.contains(index)) {
        // A fresh background-filled image of the box's size; an empty frame, such as the click
        // effect's middle frame, leaves only background.
        shown = QImage(boxes_.rect(index).size(), QImage::Format_RGB32);
        shown.fill(background_);
        QPainter painter(&shown);
        if (!frame.isEmpty())
            painter.drawImage(frame, scratch);
    }
    boxes_.setEffectFrame(index, shown);
    // Both the box losing the effect and the one gaining it repaint.
    updateThumb(previous);
    updateThumb(index);
}

void PreviewStrip::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // The widget is marked opaque, so the whole dirty region must be filled before anything else.
    painter.fillRect(event->rect(), background_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on, drawing is in content pixels.
    painter.translate(0, contentTop_);
    const QRect marker = boxes_.rect(marker_);
    // The marker spans the full column width preSize_, not just the thumbnail's width.
    if (!marker.isNull())
        painter.fillRect(QRect(kStripGap - kMarkerMargin, marker.top() - kMarkerMargin,
                               preSize_ + 2 * kMarkerMargin, marker.height() + 2 * kMarkerMargin),
                         kMarkerColour);
    // The dirty region is moved into content pixels to pick the boxes to draw.
    boxes_.paintBetween(painter, event->rect().translated(0, -contentTop_));
}

void PreviewStrip::mousePressEvent(QMouseEvent *event) {
    const int index = thumbAt(event->position().toPoint());
    // A press between boxes records no pressed box, so the later release is ignored too.
    if (index < 0)
        return;
    boxes_.setPressed(index);
    updateThumb(index);
    Q_EMIT thumbPressed(index);
}

void PreviewStrip::mouseMoveEvent(QMouseEvent *event) {
    const int index = thumbAt(event->position().toPoint());
    if (index >= 0)
        Q_EMIT thumbHovered(index);
}

void PreviewStrip::mouseReleaseEvent(QMouseEvent *event) {
    // The box that took the press takes the release, wherever the pointer went.
    const int index = boxes_.pressed();
    // A release with no pressed box does nothing.
    if (index < 0)
        return;
    boxes_.setPressed(-1);
    updateThumb(index);
    event->accept();
    Q_EMIT thumbReleased(index);
}
