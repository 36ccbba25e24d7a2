/*
 * Paints one grid page: cells (background squares with captions) and thumbnail boxes, stored as
 * records in canvas coordinates. Painting, repaint rectangles and hit tests shift these records by
 * top_. Each change repaints only the affected rectangle. A paint fills the exposed area,
 * binary-searches the cells in that range of rows, draws their captions, and then draws the boxes.
 * With mouse tracking on, pointer moves become hover signals. A click is emitted only when the
 * left button is pressed and released over the same box.
 */
#include "browse/thumbnail_canvas.h"

#include "core/caption_frame.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Captions start one pixel inside the cell's top-left corner.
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
    // shrink_to_fit frees the memory a long page used.
    cells_.shrink_to_fit();
    update();
}

void ThumbnailCanvas::addCell(const QRect &rect) {
    cells_.push_back({rect, QString()});
    update(onWidget(rect));
}

void ThumbnailCanvas::setCellCaption(int index, const QString &caption) {
    // An index outside the cells is ignored.
    if (index < 0 || index >= cellCount())
        return;
    cells_[index].caption = caption;
    update(onWidget(cells_[index].rect));
}

void ThumbnailCanvas::clearBoxes() {
    boxes_.clear();
    update();
}

void ThumbnailCanvas::addBox(const ThumbBox &box) {
    boxes_.add(box);
    update(onWidget(box.rect));
}

void ThumbnailCanvas::setCanvasTop(int top) {
    // Skipping an unchanged top avoids a full repaint on every scroll signal.
    if (top == top_)
        return;
    top_ = top;
    update();
}

// first is the first cell whose bottom reaches top; last is the first cell after it whose top is
// below bottom. For example, with rows of 100 px at tops 0, 100 and 200 and the query [150, 160],
// the result is [1, 2).
std::pair<int, int> ThumbnailCanvas::cellsBetween(int top, int bottom) const {
    // Cells are made row by row, so their tops never decrease.
    const auto first = std::partition_point(
        cells_.begin(), cells_.end(), [top](const GridCell &c) { return c.rect.bottom() < top; });
    const auto last = std::partition_point(
        first, cells_.end(), [bottom](const GridCell &c) { return c.rect.top() <= bottom; });
    return {int(first - cells_.begin()), int(last - cells_.begin())};
}

void ThumbnailCanvas::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect exposed = event->rect();
    painter.fillRect(exposed, back_);
    painter.setPen(text_);
    // Exposed widget rows become canvas rows by subtracting top_, which is zero or negative.
    const auto [first, last] = cellsBetween(exposed.top() - top_, exposed.bottom() - top_);
    for (int k = first; k < last; ++k) {
        const GridCell &cell = cells_[k];
        const QRect rect = onWidget(cell.rect);
        // A cell can fall in the row range yet lie outside the exposed columns.
        if (!rect.intersects(exposed))
            continue;
        if (!cell.caption.isEmpty()) {
            painter.drawText(rect.adjusted(kCaptionInset, kCaptionInset, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop, cell.caption);
        }
    }
    // The boxes are painted in canvas coordinates, so the painter is shifted and the exposed
    // rectangle is shifted back.
    painter.translate(0, top_);
    boxes_.paintBetween(painter, exposed.translated(0, -top_));
}

QImage ThumbnailCanvas::boxImage(int index) const {
    return boxes_.image(index);
}

void ThumbnailCanvas::showBoxFrame(int index, const QImage &frame) {
    if (!boxes_.contains(index))
        return;
    // A null frame ends the effect by passing index -1.
    boxes_.setEffectFrame(frame.isNull() ? -1 : index, frame);
    update(onWidget(boxes_.rect(index)));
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
    // Any press other than the left button clears the pressed box, so no click follows.
    boxes_.setPressed(event->button() == Qt::LeftButton ? boxAt(event->position().toPoint()) : -1);
}

void ThumbnailCanvas::mouseReleaseEvent(QMouseEvent *event) {
    const int pressed = boxes_.pressed();
    // The pressed box is cleared before the signal, so a handler that opens a window finds nothing
    // pressed.
    boxes_.setPressed(-1);
    if (event->button() == Qt::LeftButton && pressed >= 0 &&
        boxAt(event->position().toPoint()) == pressed)
        Q_EMIT boxClicked(pressed);
}
