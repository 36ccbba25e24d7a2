/*
 * Keeps the boxes of a grid page or strip in a vector ordered by slot. between() finds a band of
 * rows with two binary searches, and indexAt and paintBetween then test only the boxes in that
 * band. The pressed index and one effect index with its frame are stored beside the boxes. paint
 * draws the effect frame in place of its box, while image renders the box itself, for an effect to
 * start from.
 */
#include "core/thumbnail_boxes.h"

#include "core/caption_frame.h"

#include <QPainter>
#include <algorithm>

void ThumbnailBoxes::clear() {
    boxes_.clear();
    // Gives back the memory of a large page instead of keeping its capacity for the next one.
    boxes_.shrink_to_fit();
    pressed_ = -1;
    effectIndex_ = -1;
    effectFrame_ = QImage();
}

std::pair<int, int> ThumbnailBoxes::between(int top, int bottom) const {
    // Boxes of one grid row differ in height, so the search goes by their slots, which do not.
    const auto endsAbove = [](const ThumbBox &box, int row) { return box.slot.bottom() < row; };
    // first is the first box whose slot reaches down to top, and last is past every box whose slot
    // starts at or above bottom. With slots 0..99 and 100..199 and a band of 150..150, that gives
    // [1, 2).
    const auto first = std::lower_bound(boxes_.begin(), boxes_.end(), top, endsAbove);
    const auto startsBelow = [](int row, const ThumbBox &box) { return row < box.slot.top(); };
    const auto last = std::upper_bound(first, boxes_.end(), bottom, startsBelow);
    return {int(first - boxes_.begin()), int(last - boxes_.begin())};
}

int ThumbnailBoxes::indexAt(QPoint point) const {
    const auto [first, last] = between(point.y(), point.y());
    for (int index = first; index < last; ++index) {
        if (boxes_[index].rect.contains(point))
            return index;
    }
    return -1;
}

void ThumbnailBoxes::setEffectFrame(int index, const QImage &frame) {
    // An index out of range ends any effect, so no frame is kept for a box that does not exist.
    effectIndex_ = contains(index) ? index : -1;
    effectFrame_ = effectIndex_ >= 0 ? frame : QImage();
}

void ThumbnailBoxes::paintBox(QPainter &painter, int index, const QRect &rect) const {
    const ThumbBox &box = boxes_[index];
    if (box.picture.isNull())
        painter.fillRect(rect, box.blank);
    else if (box.picture.size() == rect.size())
        painter.drawImage(rect.topLeft(), box.picture);
    else
        painter.drawImage(rect, box.picture);
    const bool sunken = pressLook_ == PressLook::Sunken && index == pressed_;
    DrawCaptionFrame(painter, rect, QString(), sunken ? kEdgeSunken : kEdgeRaised);
}

void ThumbnailBoxes::paint(QPainter &painter, int index) const {
    if (!contains(index))
        return;
    if (index == effectIndex_)
        painter.drawImage(boxes_[index].rect, effectFrame_);
    else
        paintBox(painter, index, boxes_[index].rect);
}

void ThumbnailBoxes::paintBetween(QPainter &painter, const QRect &exposed) const {
    const auto [first, last] = between(exposed.top(), exposed.bottom());
    for (int index = first; index < last; ++index) {
        if (boxes_[index].rect.intersects(exposed))
            paint(painter, index);
    }
}

QImage ThumbnailBoxes::image(int index) const {
    if (!contains(index))
        return {};
    const QSize size = boxes_[index].rect.size();
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Gives smooth scaling where the picture is stretched to fit the box.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintBox(painter, index, QRect(QPoint(0, 0), size));
    return image;
}
