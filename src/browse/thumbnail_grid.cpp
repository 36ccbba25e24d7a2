/*
 * Runs a thumbnail grid for either the main window or the sub-list. The role picks which shared
 * state it uses: list, page start, draw state and cell size. Page drawing is done by GridPagePass:
 * drawPage starts it, clearGrid and stopDrawing stop it, and endDrawing ends it at once. Keys turn
 * pages or scroll only while the list has entries and drawing has stopped. A click plays the fold
 * effect, sets CurrentPath and CurrentIndex, and calls onThumbClicked. The pass resumes only when
 * no hold is left and no modal window blocks this one.
 */
#include "browse/thumbnail_grid.h"

#include "browse/grid_page_pass.h"
#include "browse/thumbnail_canvas.h"
#include "core/color_ref.h"
#include "core/folder_scan.h"
#include "core/grid_captions.h"
#include "core/state_values.h"
#include "core/thumb_click_effect.h"

#include <QEvent>
#include <QPointer>
#include <QScrollBar>

namespace {

constexpr int kViewportLeft = 5;
constexpr int kScrollBarInset = 21; // the scroll bar's left edge from the viewport's right edge
constexpr int kScrollBarShorter = 4;

} // namespace

ThumbnailGrid::ThumbnailGrid(AppState &state, GridRole role, QWidget *parent)
    : QWidget(parent), state_(state), role_(role) {
    setMouseTracking(true);
    Pic_b2 = new ThumbnailCanvas(this);
    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setFocusPolicy(Qt::NoFocus);
    VScroll->setEnabled(false);
    VScroll->raise();
    pass_ = std::make_unique<GridPagePass>(*this);
    connect(pass_.get(), &GridPagePass::finished, this, &ThumbnailGrid::pageFinished);
    connect(VScroll, &QScrollBar::valueChanged, this, &ThumbnailGrid::VScroll_Change);
    connect(Pic_b2, &ThumbnailCanvas::boxHovered, this, &ThumbnailGrid::Display_MouseMove);
    connect(Pic_b2, &ThumbnailCanvas::backgroundHovered, this, &ThumbnailGrid::showRestCaption);
    connect(Pic_b2, &ThumbnailCanvas::boxClicked, this, &ThumbnailGrid::Display_Click);
    // The filter on the top-level window receives WindowBlocked and WindowUnblocked when a modal
    // window opens over it or closes.
    window()->installEventFilter(this);
}

ThumbnailGrid::~ThumbnailGrid() {
    // The pass is destroyed in the destructor's body, before the QWidget base deletes the canvas
    // and scroll bar.
    pass_.reset();
}

const PictureList &ThumbnailGrid::list() const {
    return role_ == GridRole::Main ? state_.FileList : state_.SubFileList;
}

int &ThumbnailGrid::pageStart() const {
    return role_ == GridRole::Main ? state_.PageStart : state_.SubPageStart;
}

int &ThumbnailGrid::drawState() const {
    return role_ == GridRole::Main ? state_.DrawState : state_.SubDrawState;
}

int ThumbnailGrid::cellSize() const {
    return state_.Scale[role_ == GridRole::Main ? 0 : 1];
}

int ThumbnailGrid::perRow() const {
    return role_ == GridRole::Main
               ? CellsPerRow(state_.UsableWidth, cellSize())
               : SubListCellsPerRow(state_.UsableWidth, VScroll->width(), cellSize());
}

PageRule ThumbnailGrid::pageRule() const {
    return {state_.Maisu_Limit, state_.Maisu_Max, state_.ScreenFitCount};
}

int ThumbnailGrid::entryOfBox(int k) const {
    // With kPageAll every entry is on one page, so box k is entry k+1. Otherwise boxes are offset
    // by the page start; for example, page start 40 and box 2 give entry 43.
    return state_.Maisu_Limit == kPageAll ? k + 1 : pageStart() + k + 1;
}

void ThumbnailGrid::layOut() {
    // The viewport is the usable height minus ChromeHeight.
    const int viewportHeight = state_.UsableHeight - state_.ChromeHeight;
    setGeometry(kViewportLeft, 0, state_.UsableWidth, viewportHeight);
    Pic_b2->setGeometry(0, 0, state_.UsableWidth, viewportHeight);
    // The scroll bar sits 21 px in from the viewport's right edge and is 4 px shorter than the
    // viewport.
    VScroll->setGeometry(state_.UsableWidth - kScrollBarInset, 0, VScroll->sizeHint().width(),
                         viewportHeight - kScrollBarShorter);
    VScroll->setEnabled(false);
}

void ThumbnailGrid::drawPage() {
    // Only the main grid recomputes ScreenFitCount here; the sub-list sets it in its Form_Load.
    if (role_ == GridRole::Main) {
        VScroll->setEnabled(false);
        state_.ScreenFitCount = ScreenFitCountFor(state_.UsableWidth, state_.UsableHeight,
                                                  state_.ChromeHeight, cellSize());
    }
    pass_->start();
    Q_EMIT pageStarted();
}

void ThumbnailGrid::clearGrid() {
    pass_->stop();
    Pic_b2->clearBoxes();
    Pic_b2->clearCells();
}

void ThumbnailGrid::resetCanvas() {
    VScroll->setValue(0);
    VScroll->setEnabled(false);
    Pic_b2->setCanvasTop(0);
}

void ThumbnailGrid::stopDrawing() {
    pass_->stop();
}

void ThumbnailGrid::endDrawing() {
    if (!pass_->running())
        return;
    pass_->endNow();
    showRestCaption();
}

bool ThumbnailGrid::isDrawing() const {
    return pass_->running();
}

bool ThumbnailGrid::hasGrid() const {
    return Pic_b2->cellCount() > 0;
}

void ThumbnailGrid::recolour() {
    if (!hasGrid())
        return;
    Pic_b2->setColours(ColorFromRef(state_.Colors[0]), ColorFromRef(state_.Colors[1]));
}

bool ThumbnailGrid::handleGridKey(int key) {
    const int count = list().count();
    // Navigation needs a non-empty list and a stopped draw state.
    const bool atRest = count > 0 && drawState() == kDrawStopped;
    const PageRule rule = pageRule();
    switch (key) {
    case Qt::Key_Escape:
        // Escape changes only kDrawingOvergrown to kDrawStopped, and it is always consumed.
        if (count > 0 && drawState() == kDrawingOvergrown)
            drawState() = kDrawStopped;
        return true;
    case Qt::Key_Left:
        if (atRest && rule.canPageBack(pageStart()))
            turnPage(false);
        return true;
    case Qt::Key_Right:
        if (atRest && rule.canPageForward(pageStart(), count))
            turnPage(true);
        return true;
    case Qt::Key_Up:
        if (atRest && VScroll->isEnabled())
            scrollByCell(+1);
        return true;
    case Qt::Key_Down:
        if (atRest && VScroll->isEnabled())
            scrollByCell(-1);
        return true;
    default:
        return false;
    }
}

void ThumbnailGrid::turnPage(bool forward) {
    // The old boxes are removed before the page start moves, so no box shows an entry of the wrong
    // page.
    Pic_b2->clearBoxes();
    const PageRule rule = pageRule();
    pageStart() = forward ? rule.nextPageStart(pageStart()) : rule.previousPageStart(pageStart());
    drawPage();
}

void ThumbnailGrid::scrollByCell(int direction) {
    const int top = Pic_b2->canvasTop();
    // With a cell size of 120 and a top of -200, Up gives min(0, -80) = -80. Down with a scroll
    // maximum of 500 gives max(-500, -320) = -320. The scroll bar value is always -top.
    const int newTop = direction > 0 ? std::min(0, top + cellSize())
                                     : std::max(-VScroll->maximum(), top - cellSize());
    Pic_b2->setCanvasTop(newTop);
    VScroll->setValue(-newTop);
}

void ThumbnailGrid::VScroll_Change(int value) {
    Pic_b2->setCanvasTop(-value);
}

void ThumbnailGrid::setCaption(const QString &caption) {
    window()->setWindowTitle(caption);
}

void ThumbnailGrid::showRestCaption() {
    // At rest the sub-list shows its fixed caption and the main window shows an empty caption;
    // during drawing the caption is left to the pass.
    if (drawState() == kDrawStopped)
        setCaption(role_ == GridRole::SubList ? kSubListCaption : QString());
}

void ThumbnailGrid::mouseMoveEvent(QMouseEvent *) {
    showRestCaption();
}

void ThumbnailGrid::Display_MouseMove(int k) {
    if (drawState() != kDrawStopped)
        return;
    const int n = entryOfBox(k);
    const int count = list().count();
    // A box past the end of the list shows nothing.
    if (n < 1 || n > count)
        return;
    const QString &path = list().at(n);
    if (role_ == GridRole::SubList)
        setCaption(SubListHoverText(n, count, path));
    else if (!state_.TopImageMode)
        setCaption(FolderHoverText(n, count, path));
    else
        setCaption(TopImageHoverText(
            n, count, FolderOfPath(path),
            n <= state_.FolderPictureCount.count() ? state_.FolderPictureCount.at(n) : 0));
}

void ThumbnailGrid::Display_Click(int k) {
    const int n = entryOfBox(k);
    if (n < 1 || n > list().count())
        return;
    // The effect and the handler may let events run. If the grid is destroyed meanwhile, the
    // method returns without touching it.
    QPointer<ThumbnailGrid> alive(this);
    // The hold keeps the pass from resuming while the effect and the handler run.
    hold();
    ThumbClickEffect(*Pic_b2, k);
    if (!alive)
        return;
    state_.CurrentPath = list().at(n);
    state_.CurrentIndex = n;
    if (onThumbClicked)
        onThumbClicked(n);
    if (!alive)
        return;
    setCaption(QString());
    release();
}

void ThumbnailGrid::hold() {
    ++holds_;
}

void ThumbnailGrid::release() {
    // The pass resumes only when the last hold is released and no modal window blocks this window.
    if (--holds_ == 0 && !blocked_)
        pass_->resume();
}

bool ThumbnailGrid::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window()) {
        if (event->type() == QEvent::WindowBlocked) {
            blocked_ = true;
        } else if (event->type() == QEvent::WindowUnblocked) {
            blocked_ = false;
            // Unblocking resumes the pass only if no click is still holding it.
            if (holds_ == 0)
                pass_->resume();
        }
    }
    return QWidget::eventFilter(watched, event);
}
