#include "view/preview_strip.h"

#include "core/caption_frame.h"
#include "view/strip_layout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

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
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int value) { SetContentTop(-value); });
}

void PreviewStrip::AddThumb(const QRect &rect, const QImage &picture) {
    thumbs_.push_back({rect, picture});
    UpdateThumb(ThumbCount());
}

int PreviewStrip::ThumbTop(int index) const {
    return index >= 1 && index <= ThumbCount() ? thumbs_[index - 1].rect.top() : 0;
}

QRect PreviewStrip::ThumbRect(int index) const {
    return index >= 1 && index <= ThumbCount() ? thumbs_[index - 1].rect : QRect();
}

QImage PreviewStrip::ThumbPicture(int index) const {
    return index >= 1 && index <= ThumbCount() ? thumbs_[index - 1].picture : QImage();
}

void PreviewStrip::SetContentTop(int top) {
    if (top == contentTop_)
        return;
    contentTop_ = top;
    update();
}

void PreviewStrip::SetMarker(int index) {
    if (index == marker_)
        return;
    UpdateThumb(marker_);
    marker_ = index;
    UpdateThumb(marker_);
}

void PreviewStrip::UpdateThumb(int index) {
    const QRect rect = ThumbRect(index);
    if (rect.isNull())
        return;
    // The marker box reaches around the cell, so repaint that much.
    update(QRect(0, rect.top() - kMarkerMargin + contentTop_, width(),
                 rect.height() + 2 * kMarkerMargin));
}

std::pair<int, int> PreviewStrip::ThumbsBetween(int top, int bottom) const {
    // Thumbnails stand in list order, top to bottom.
    const auto endsBelow = [](const Thumb &thumb, int row) { return thumb.rect.bottom() < row; };
    const auto first = std::lower_bound(thumbs_.begin(), thumbs_.end(), top, endsBelow);
    const auto startsBelow = [](int row, const Thumb &thumb) { return row < thumb.rect.top(); };
    const auto last = std::upper_bound(first, thumbs_.end(), bottom, startsBelow);
    return {int(first - thumbs_.begin()) + 1, int(last - thumbs_.begin())};
}

int PreviewStrip::ThumbAt(const QPoint &point) const {
    const int row = point.y() - contentTop_;
    const auto [first, last] = ThumbsBetween(row, row);
    for (int index = first; index <= last; ++index) {
        if (thumbs_[index - 1].rect.contains(point.x(), row))
            return index;
    }
    return 0;
}

QPixmap PreviewStrip::ThumbSnapshot(int index) const {
    const QRect rect = ThumbRect(index);
    QPixmap snapshot(rect.size());
    snapshot.fill(background_);
    QPainter painter(&snapshot);
    painter.translate(-rect.topLeft());
    PaintThumb(painter, index);
    return snapshot;
}

void PreviewStrip::ShowEffectFrame(int index, const QPixmap &snapshot, const QRect &frame) {
    const int previous = effectIndex_;
    effectIndex_ = index;
    effectSnapshot_ = snapshot;
    effectFrame_ = frame;
    UpdateThumb(previous);
    UpdateThumb(index);
}

void PreviewStrip::PaintThumb(QPainter &painter, int index) const {
    const Thumb &thumb = thumbs_[index - 1];
    if (index == effectIndex_) {
        painter.fillRect(thumb.rect, background_);
        if (!effectFrame_.isEmpty())
            painter.drawPixmap(effectFrame_.translated(thumb.rect.topLeft()), effectSnapshot_);
        return;
    }
    if (thumb.picture.isNull())
        painter.fillRect(thumb.rect, background_);
    else if (thumb.picture.size() == thumb.rect.size())
        painter.drawImage(thumb.rect.topLeft(), thumb.picture);
    else
        painter.drawImage(thumb.rect, thumb.picture);
    DrawCaptionFrame(painter, thumb.rect, QString(), index == pressed_ ? kEdgeSunken : kEdgeRaised);
}

void PreviewStrip::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), background_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(0, contentTop_);
    const QRect exposed = event->rect().translated(0, -contentTop_);
    const QRect marker = ThumbRect(marker_);
    if (!marker.isNull())
        painter.fillRect(QRect(kStripGap - kMarkerMargin, marker.top() - kMarkerMargin,
                               preSize_ + 2 * kMarkerMargin, marker.height() + 2 * kMarkerMargin),
                         kMarkerColour);
    const auto [first, last] = ThumbsBetween(exposed.top(), exposed.bottom());
    for (int index = first; index <= last; ++index)
        PaintThumb(painter, index);
}

void PreviewStrip::mousePressEvent(QMouseEvent *event) {
    const int index = ThumbAt(event->position().toPoint());
    if (index == 0)
        return;
    pressed_ = index;
    UpdateThumb(index);
    Q_EMIT ThumbPressed(index);
}

void PreviewStrip::mouseMoveEvent(QMouseEvent *event) {
    if (const int index = ThumbAt(event->position().toPoint()))
        Q_EMIT ThumbHovered(index);
}

void PreviewStrip::mouseReleaseEvent(QMouseEvent *event) {
    // The thumbnail that took the press takes the release, wherever the pointer went.
    const int index = pressed_;
    if (index == 0)
        return;
    pressed_ = 0;
    UpdateThumb(index);
    event->accept();
    Q_EMIT ThumbReleased(index);
}
