#include "browse/thumbnail_canvas.h"

#include "core/caption_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kCaptionInset = 1;

} // namespace

ThumbnailCanvas::ThumbnailCanvas(QWidget *viewport) : QWidget(viewport) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ThumbnailCanvas::setColours(const QColor &back, const QColor &text) {
    back_ = back;
    text_ = text;
    update();
}

void ThumbnailCanvas::clearCells() {
    cells_.clear();
    cells_.shrink_to_fit();
    update();
}

void ThumbnailCanvas::addCell(const QRect &rect) {
    cells_.push_back({rect, QString()});
    update(onWidget(rect));
}

void ThumbnailCanvas::setCellCaption(int index, const QString &caption) {
    if (index < 0 || index >= cellCount())
        return;
    cells_[index].caption = caption;
    update(onWidget(cells_[index].rect));
}

void ThumbnailCanvas::clearBoxes() {
    boxes_.clear();
    boxes_.shrink_to_fit();
    effectBox_ = -1;
    pressedBox_ = -1;
    update();
}

void ThumbnailCanvas::addBox(const ThumbBox &box) {
    boxes_.push_back(box);
    update(onWidget(box.rect));
}

void ThumbnailCanvas::setCanvasTop(int top) {
    if (top == top_)
        return;
    top_ = top;
    update();
}

std::pair<int, int> ThumbnailCanvas::cellsBetween(int top, int bottom) const {
    // Cells are made row by row, so their tops never decrease.
    const auto first = std::partition_point(
        cells_.begin(), cells_.end(), [top](const GridCell &c) { return c.rect.bottom() < top; });
    const auto last = std::partition_point(
        first, cells_.end(), [bottom](const GridCell &c) { return c.rect.top() <= bottom; });
    return {int(first - cells_.begin()), int(last - cells_.begin())};
}

int ThumbnailCanvas::boxAt(QPoint point) const {
    const QPoint onCanvas = point - QPoint(0, top_);
    const auto [first, last] = cellsBetween(onCanvas.y(), onCanvas.y());
    for (int k = first; k < last && k < boxCount(); ++k) {
        if (boxes_[k].rect.contains(onCanvas))
            return k;
    }
    return -1;
}

void ThumbnailCanvas::paintBox(QPainter &painter, const ThumbBox &box, const QRect &rect) const {
    if (box.picture.isNull())
        painter.fillRect(rect, box.blank);
    else
        painter.drawImage(rect, box.picture);
    DrawCaptionFrame(painter, rect, QString(), kEdgeRaised);
}

void ThumbnailCanvas::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, back_);
    painter.setPen(text_);
    const auto [first, last] = cellsBetween(exposed.top() - top_, exposed.bottom() - top_);
    for (int k = first; k < last; ++k) {
        const GridCell &cell = cells_[k];
        const QRect rect = onWidget(cell.rect);
        if (!rect.intersects(exposed))
            continue;
        if (!cell.caption.isEmpty()) {
            painter.drawText(rect.adjusted(kCaptionInset, kCaptionInset, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop, cell.caption);
        }
    }
    for (int k = first; k < last && k < boxCount(); ++k) {
        const ThumbBox &box = boxes_[k];
        if (!onWidget(box.rect).intersects(exposed))
            continue;
        if (k == effectBox_)
            painter.drawImage(onWidget(box.rect), effectFrame_);
        else
            paintBox(painter, box, onWidget(box.rect));
    }
}

QImage ThumbnailCanvas::boxImage(int index) const {
    if (index < 0 || index >= boxCount())
        return {};
    const ThumbBox &box = boxes_[index];
    QImage image(box.rect.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintBox(painter, box, QRect(QPoint(0, 0), box.rect.size()));
    return image;
}

void ThumbnailCanvas::showBoxFrame(int index, const QImage &frame) {
    if (index < 0 || index >= boxCount())
        return;
    effectBox_ = frame.isNull() ? -1 : index;
    effectFrame_ = frame;
    update(onWidget(boxes_[index].rect));
}

void ThumbnailCanvas::mouseMoveEvent(QMouseEvent *event) {
    const int k = boxAt(event->position().toPoint());
    setCursor(k >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (k >= 0)
        Q_EMIT boxHovered(k);
    else
        Q_EMIT backgroundHovered();
}

void ThumbnailCanvas::mousePressEvent(QMouseEvent *event) {
    pressedBox_ = event->button() == Qt::LeftButton ? boxAt(event->position().toPoint()) : -1;
}

void ThumbnailCanvas::mouseReleaseEvent(QMouseEvent *event) {
    const int pressed = pressedBox_;
    pressedBox_ = -1;
    if (event->button() == Qt::LeftButton && pressed >= 0 &&
        boxAt(event->position().toPoint()) == pressed)
        Q_EMIT boxClicked(pressed);
}
