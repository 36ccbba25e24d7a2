/*
 * A frameless, always-on-top window that shows the loading progress bar. The child ProgressBox
 * only forwards its paint to paintBar, which draws the fraction_ and text_ that StepProgress last
 * took from the shared AppState; showBar places the window by its anchor, and Form_KeyDown lets
 * Esc stop drawing and Alt end the program.
 */
#include "core/progress_bar_window.h"

#include "core/app_state.h"
#include "core/progress_steps.h"
#include "core/state_values.h"
#include "platform/window_keys.h"
#include "platform/window_system.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace {} // namespace

// Pic_Bar: paints the bar of its window.
class ProgressBox : public QWidget {
public:
    explicit ProgressBox(Lumora_Pro09 *window) : QWidget(window), window_(window) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        window_->paintBar(painter);
    }

private:
    Lumora_Pro09 *window_;
};

Lumora_Pro09::Lumora_Pro09(AppState &state, QWidget *owner, const ProgressBarAnchor &anchor)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      state_(state), owner_(owner), anchor_(anchor) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (anchor_.besideViewer) {
        // The viewer keeps the keys while its strip is built: its menu reads "中止(Esc)", and
        // stepping and zoom go on meanwhile.
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    Pic_Bar = new ProgressBox(this);
    new WindowKeys(this, [this](QKeyEvent *event) { return Form_KeyDown(event); });
}

Lumora_Pro09::~Lumora_Pro09() {
    // Hand the keys back to the window whose pass this was.
    const bool wasActive = isActiveWindow();
    hide();
    if (wasActive && owner_ && owner_->isVisible())
        owner_->activateWindow();
}

ProgressBarAnchor Lumora_Pro09::gridAnchor(QWidget *gridWindow) {
    ProgressBarAnchor anchor;
    const QScreen *screen = gridWindow && gridWindow->screen() ? gridWindow->screen()
                                                               : QGuiApplication::primaryScreen();
    if (screen)
        anchor.screen = screen->availableGeometry();
    const QMenuBar *menuBar = gridWindow ? gridWindow->findChild<QMenuBar *>() : nullptr;
    // One pixel below the menu bar's top edge when it shows; otherwise one title bar height plus
    // one below the top of the available area, which stays an empty rectangle at 0 when no screen
    // is found.
    anchor.top = menuBar && menuBar->isVisible()
                     ? menuBar->mapToGlobal(QPoint(0, 0)).y() + 1
                     : anchor.screen.top() +
                           QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 1;
    return anchor;
}

void Lumora_Pro09::showBar() {
    const QRect geometry = ProgressBarGeometry(anchor_);
    setGeometry(geometry);
    Pic_Bar->setGeometry(0, 0, geometry.width(), geometry.height());
    show();
    // Raised only where the window system keeps a stacking order; only the grid's bar takes focus,
    // since the viewer keeps its keys.
    if (WindowSystemStacksWindows())
        raise();
    if (!anchor_.besideViewer)
        activateWindow();
}

void Lumora_Pro09::StepProgress() {
    const ProgressStep step = AdvanceProgress(state_.LoadFraction, state_.LoadTotal);
    // Written back so the next step continues from this fraction; the copy in fraction_ is what
    // paintBar draws.
    state_.LoadFraction = step.fraction;
    fraction_ = step.fraction;
    text_ = ProgressText(step.percent);
    Pic_Bar->update();
}

void Lumora_Pro09::paintBar(QPainter &painter) const {
    DrawProgressBar(painter, Pic_Bar->rect(), fraction_, text_, kProgressBack, kProgressBar);
}

bool Lumora_Pro09::Form_KeyDown(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Alt:
        state_.EndProgram();
        return true;
    case Qt::Key_Escape:
        // Both draw states stop; returning true marks the key handled.
        state_.DrawState = kDrawStopped;
        state_.SubDrawState = kDrawStopped;
        return true;
    default:
        return false;
    }
}
