/*
 * Builds the sub-list dialog over SubFileList. It has a single 戻る action that accepts the dialog,
 * a grid in the SubList role, and its own key handling. Form_Load sizes the dialog to the screen,
 * computes ScreenFitCount from the sub-list cell size, and marks SubDrawState as drawing. The
 * first page is drawn from a zero-delay timer after the first show. The 戻る action is disabled from
 * the grid's pageStarted signal until pageFinished. done stops any page still drawing before the
 * dialog closes.
 */
#include "browse/sub_list_window.h"

#include "browse/thumbnail_grid.h"
#include "core/app_state.h"
#include "core/state_values.h"
#include "platform/window_keys.h"
#include "view/fullscreen_show.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

Lumora_Pro06::Lumora_Pro06(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Window), state_(state) {
    menuBar = new QMenuBar(this);
    m_End = menuBar->addAction(QStringLiteral("戻る(&F)"));
    connect(m_End, &QAction::triggered, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    auto *central = new QWidget(this);
    central->setMouseTracking(true);
    layout->addWidget(central, 1);
    setMouseTracking(true);
    Pic_b1 = new ThumbnailGrid(state, GridRole::SubList, central);
    Pic_b1->onThumbClicked = [this](int) { Display_Click(); };
    // Both signals run updateActions, so 戻る stays disabled for exactly as long as the pass runs.
    connect(Pic_b1, &ThumbnailGrid::pageStarted, this, &Lumora_Pro06::updateActions);
    connect(Pic_b1, &ThumbnailGrid::pageFinished, this, &Lumora_Pro06::updateActions);
    new WindowKeys(this, [this](QKeyEvent *event) { return Form_KeyDown(event); });
    Form_Load();
}

Lumora_Pro06::~Lumora_Pro06() = default;

void Lumora_Pro06::Form_Load() {
    setWindowTitle(QString());
    // Like the main window it covers the screen: its grid is laid out for the whole screen.
    resize(state_.ScreenWidth, state_.ScreenHeight);
    setWindowState(Qt::WindowMaximized);
    Pic_b1->layOut();
    // ScreenFitCount is shared state, and the main grid's drawPage recomputes it with its own cell
    // size. The value therefore belongs to whichever grid set it last.
    state_.ScreenFitCount = ScreenFitCountFor(state_.UsableWidth, state_.UsableHeight,
                                              state_.ChromeHeight, state_.Scale[1]);
    state_.SubDrawState = kDrawing;
    PendingFirstDraw = true;
}

void Lumora_Pro06::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (PendingFirstDraw) {
        PendingFirstDraw = false;
        // The zero-delay timer lets the show event finish before drawing starts; PendingFirstDraw
        // keeps later shows from drawing again.
        QTimer::singleShot(0, this, &Lumora_Pro06::Form_Activate);
    }
}

void Lumora_Pro06::Form_Activate() {
    // The dialog may already be closed by the time the timer fires.
    if (!isVisible())
        return; // closed before its first page
    // Each time the dialog opens, its list is shown from the first entry.
    state_.SubPageStart = 0;
    Pic_b1->drawPage();
}

void Lumora_Pro06::updateActions() {
    m_End->setEnabled(!Pic_b1->isDrawing());
}

bool Lumora_Pro06::Form_KeyDown(QKeyEvent *event) {
    if (event->key() == Qt::Key_Alt) {
        state_.EndProgram();
        return true;
    }
    // Only Alt is handled here. Page, scroll and Escape keys go to the grid.
    return Pic_b1->handleGridKey(event->key());
}

void Lumora_Pro06::mouseMoveEvent(QMouseEvent *) {
    Pic_b1->showRestCaption();
}

void Lumora_Pro06::Display_Click() {
    state_.ManualView = false;
    state_.AutoShow = false;
    Lumora_Pro10::run(state_, this);
}

void Lumora_Pro06::done(int result) {
    // A page still being drawn stops with its progress bar before the window goes.
    Pic_b1->stopDrawing();
    QDialog::done(result);
}
