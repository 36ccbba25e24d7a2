/*
 * Draws a grid page piece by piece. start() resets the canvas and the pass fields, lays out the
 * first row of cells, collects this page's paths and hands them with a thumbnail loader to the
 * base pass, which then runs step(). Each step places the next picture, waits until its thumbnail
 * is decoded, draws its box and caption, and then queues another step or finishes. finish() puts
 * the canvas top back, sets the grid's shared drawing state to stopped and fits the scroll bar to
 * what was drawn.
 */
#include "browse/grid_page_pass.h"

#include "browse/thumbnail_canvas.h"
#include "browse/thumbnail_grid.h"
#include "core/color_ref.h"
#include "core/grid_captions.h"
#include "core/progress_bar_window.h"
#include "core/state_values.h"
#include "core/thumbnail_loading.h"

#include <QScrollBar>

namespace {

constexpr int kSmallScrollDivisor = 10; // the scroll bar's small step is a tenth of a cell

} // namespace

GridPagePass::GridPagePass(ThumbnailGrid &grid) : grid_(grid) {}

GridPagePass::~GridPagePass() {
    stop();
}

void GridPagePass::start() {
    // Stopping first drops any earlier pass's decoding before the fields below are reset.
    stop();
    AppState &state = grid_.state();
    ThumbnailCanvas &canvas = *grid_.Pic_b2;
    cellSize_ = grid_.cellSize();
    perRow_ = grid_.perRow();
    state.PerRow = perRow_;
    rule_ = grid_.pageRule();
    count_ = grid_.list().count();
    pageStart_ = grid_.pageStart();
    // index_ starts at the page offset and beginPicture raises it before drawing, so with
    // pageStart_ 40 the first entry drawn is 41.
    index_ = pageStart_;
    state.CurrentIndex = index_;
    state.LoadFraction = 0;
    grid_.drawState() = kDrawing;

    canvas.clearBoxes();
    canvas.clearCells();
    canvas.setColours(ColorFromRef(state.Colors[0]), ColorFromRef(state.Colors[1]));
    canvas.setCanvasTop(0);
    growth_ = {};
    x_ = kGridMargin;
    y_ = kGridMargin;
    column_ = 1;
    drawn_ = 0;
    begun_ = false;
    workPicture_ = {};
    addRowOfCells(y_);

    state.LoadTotal = rule_.loadTotal(count_);
    state.BarBesideViewer = 0;

    // A capacity of 0 means no page limit. With count 100, start 40 and capacity 30, pageEnd is 70
    // and the paths are entries 41..70.
    const int pageEnd =
        rule_.capacity() == 0 ? count_ : std::min(count_, pageStart_ + rule_.capacity());
    QStringList paths;
    for (int n = pageStart_ + 1; n <= pageEnd; ++n)
        paths.append(grid_.list().at(n));
    // The loader captures copies of these values, not the canvas or this.
    const int cellSize = cellSize_;
    const QColor back = canvas.backColour();
    const qreal deviceRatio = canvas.devicePixelRatioF();
    startPass(paths, [cellSize, back, deviceRatio](const QString &path) {
        return LoadThumbnail(path, cellSize, back, deviceRatio);
    });
    if (state.LoadTotal != 1)
        showBar(state, grid_.window(), Lumora_Pro09::gridAnchor(grid_.window()));
}

void GridPagePass::stop() {
    stopPass();
    begun_ = false;
}

void GridPagePass::endNow() {
    if (running())
        finish();
}

void GridPagePass::resume() {
    if (running())
        queueStep();
}

void GridPagePass::addRowOfCells(int top) {
    ThumbnailCanvas &canvas = *grid_.Pic_b2;
    for (int c = 0; c < perRow_; ++c) {
        const int index = canvas.cellCount();
        canvas.addCell(QRect(kGridMargin + c * cellSize_, top, cellSize_, cellSize_));
        // Cells stop at the rule's last cell, so a short final row is not filled out.
        if (rule_.isLastCell(index, count_))
            break;
    }
}

void GridPagePass::step() {
    // A held grid hides the bar and queues nothing; only resume() restarts the steps.
    if (grid_.passHeld()) {
        setBarShown(false);
        return; // resume() goes on
    }
    setBarShown(true);
    if (!begun_) {
        // Esc is honoured only between pictures, and only once at least one is drawn.
        if (drawn_ > 0 && grid_.drawState() == kDrawStopped) {
            finish();
            return;
        }
        beginPicture();
        if (!running())
            return;
    }
    // The slot is page-relative: index_ 41 with pageStart_ 40 takes slot 0, the first path.
    std::optional<LoadedPicture> picture = takePicture(index_ - pageStart_ - 1);
    if (!picture)
        return; // the step runs again once it is decoded
    // drawPicture sets the caption last, and its watchers may stop or restart the pass, so the
    // generation is checked before this pass's fields are touched.
    const quint64 generation = this->generation();
    drawPicture(*picture);
    if (generation != this->generation())
        return; // a new page started, or this one stopped, meanwhile
    begun_ = false;
    ++drawn_;
    if (rule_.pageEndsAfter(drawn_ - 1, index_, count_))
        finish();
    else
        queueStep();
}

void GridPagePass::beginPicture() {
    stepBar();
    if (index_ >= count_) {
        finish();
        return;
    }
    // The first picture keeps the margin cell set by start().
    if (drawn_ > 0) {
        if (column_ + 1 <= perRow_) {
            x_ += cellSize_;
            ++column_;
        } else {
            newRow();
        }
    }
    ++index_;
    grid_.state().CurrentIndex = index_;
    begun_ = true;
}

void GridPagePass::newRow() {
    // Once the page outgrows the viewport, the canvas top follows the new row and the drawing
    // state marks the page as overgrown.
    if (GrowCanvasForRow(growth_, y_, cellSize_, grid_.viewportHeight())) {
        grid_.drawState() = kDrawingOvergrown;
        grid_.Pic_b2->setCanvasTop(growth_.top);
    }
    y_ += cellSize_;
    x_ = kGridMargin;
    column_ = 1;
    addRowOfCells(y_);
}

void GridPagePass::drawPicture(const LoadedPicture &picture) {
    ThumbnailCanvas &canvas = *grid_.Pic_b2;
    if (picture.outcome == PictureOutcome::Decoded)
        workPicture_ = picture;
    else if (picture.outcome == PictureOutcome::Protected)
        workPicture_ = {};
    // A file that is no picture, or cannot be decoded, shows the previous picture again.

    canvas.setCellCaption(drawn_, QString::number(index_));
    const bool blank = workPicture_.image.isNull();
    // A 1 x 1 natural size is used for a picture with no image.
    const QSize natural = blank ? QSize(1, 1) : workPicture_.naturalSize;
    canvas.addBox({ThumbBoxPixels(QPoint(x_, y_), cellSize_, natural), workPicture_.image,
                   canvas.backColour(), canvas.cell(drawn_).rect});
    // Last: whoever watches the caption may start or stop a page.
    grid_.window()->setWindowTitle(ProgressCaption(index_, count_, grid_.state().LoadTotal,
                                                   rule_.limitMode, grid_.drawState()));
}

void GridPagePass::finish() {
    stop();
    grid_.Pic_b2->setCanvasTop(0);
    grid_.drawState() = kDrawStopped;
    QScrollBar *scrollBar = grid_.VScroll;
    scrollBar->setValue(0);
    if (growth_.grew) {
        // The range runs to the negated top the canvas reached.
        scrollBar->setRange(0, -growth_.top);
        scrollBar->setPageStep(grid_.viewportHeight());
        // With a 96-pixel cell the small step is 9; cells under 10 pixels still step by 1.
        scrollBar->setSingleStep(std::max(1, cellSize_ / kSmallScrollDivisor));
        scrollBar->setEnabled(true);
    } else {
        // A page that fits the viewport has nothing to scroll, whatever the page before had.
        scrollBar->setRange(0, 0);
        scrollBar->setEnabled(false);
    }
    Q_EMIT finished();
}

void GridPagePass::setBarShown(bool shown) {
    Lumora_Pro09 *progress = bar();
    // Nothing is done without a bar or when it is already in the wanted state.
    if (!progress || progress->isVisible() == shown)
        return;
    if (shown)
        progress->showBar();
    else
        progress->hide();
}
