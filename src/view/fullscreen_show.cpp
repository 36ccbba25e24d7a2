/*
 * Shows one picture full screen, or steps through the active list on a timer. The constructor
 * builds the surface, the timer and the key handler, then Form_Load colours the window, covers the
 * screen, stores its size in the state, picks the source and draws. Each tick moves CurrentIndex
 * on and redraws, and each redraw from the list schedules a forward prefetch for after the event
 * loop regains control. Hiding stops the timer, and a click closes the dialog.
 */
#include "view/fullscreen_show.h"

#include "core/app_state.h"
#include "core/color_ref.h"
#include "core/state_values.h"
#include "platform/window_keys.h"
#include "view/picture_ahead.h"
#include "view/picture_surface.h"
#include "view/viewer_stepping.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

// Falls back to the primary screen when there is no parent or it has no screen, and to an empty
// rectangle when no screen exists at all.
QRect ScreenOf(QWidget *parent) {
    const QScreen *screen =
        parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

} // namespace

Lumora_Pro10::Lumora_Pro10(AppState &state, QWidget *parent, QRect screen)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), state_(state),
      pictures_(std::make_unique<PictureAhead>()) {
    setCursor(Qt::PointingHandCursor);
    Pic_F = new PictureSurface(this);
    Pic_F->hide();
    // A press on the picture closes at once, while a click on the background closes on release.
    connect(Pic_F, &PictureSurface::pressed, this, &QDialog::accept);
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, &Lumora_Pro10::Timer1_Timer);
    // Form_KeyDown returns true for every key.
    new WindowKeys(this, [this](QKeyEvent *event) { return Form_KeyDown(event); });
    Form_Load(screen.isEmpty() ? ScreenOf(parent) : screen);
}

Lumora_Pro10::~Lumora_Pro10() = default;

void Lumora_Pro10::run(AppState &state, QWidget *parent) {
    // The dialog lives on the stack, so on return PictureAhead's destructor waits for any whole
    // decode still running.
    Lumora_Pro10 show(state, parent);
    show.setWindowState(Qt::WindowFullScreen);
    show.exec();
}

void Lumora_Pro10::Form_Load(QRect screen) {
    const QColor background = ColorFromRef(state_.Colors[0]);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
    Pic_F->setBackground(background);
    setGeometry(screen);
    // These sizes are what shownArea reads for every later draw.
    state_.ViewWidth = screen.width();
    state_.ViewHeight = screen.height();
    if (state_.AutoShow) {
        state_.ShowSource = kShowListEntry;
        DrawCurrentPicture();
        // An interval of 0 never steps: the first picture stays until a click.
        if (state_.Interval > 0) {
            Timer1->setInterval(state_.Interval);
            Timer1->start();
        }
    } else {
        state_.ShowSource = kShowCurrentPath;
        DrawCurrentPicture();
    }
}

void Lumora_Pro10::DrawCurrentPicture() {
    const PictureArea area = shownArea();
    if (state_.ShowSource == kShowCurrentPath) {
        DrawPictureInArea(*pictures_, state_.CurrentPath, state_.Saidai, area, Pic_A, Pic_F);
        return;
    }
    const PictureList &list = state_.activeList();
    if (list.isEmpty())
        return;
    // The clamped index is written back, so with 10 entries an index of 0 becomes 1 and 12 becomes
    // 10.
    state_.CurrentIndex = std::clamp(state_.CurrentIndex, 1, list.count());
    const QString path = list.at(state_.CurrentIndex);
    DrawPictureInArea(*pictures_, path, state_.Saidai, area, Pic_A, Pic_F);
    // Decoding ahead starts once the picture is painted, so it does not compete with that.
    QTimer::singleShot(0, this, &Lumora_Pro10::prefetchNext);
}

PictureArea Lumora_Pro10::shownArea() const {
    return {0, state_.ViewWidth, state_.ViewHeight, devicePixelRatioF()};
}

void Lumora_Pro10::prefetchNext() {
    PrefetchAround(*pictures_, state_.activeList(), state_.CurrentIndex, 1, shownArea(),
                   state_.Saidai);
}

void Lumora_Pro10::Timer1_Timer() {
    // The step is always forward, which matches the direction 1 that prefetchNext passes.
    state_.CurrentIndex = NextIndex(state_.CurrentIndex, state_.activeList().count());
    DrawCurrentPicture();
}

bool Lumora_Pro10::Form_KeyDown(QKeyEvent *event) {
    // Alt calls EndProgram, yet the key is still reported as handled.
    if (event->key() == Qt::Key_Alt)
        state_.EndProgram();
    // Every other key is ignored, Esc included.
    return true;
}

void Lumora_Pro10::hideEvent(QHideEvent *event) {
    Timer1->stop();
    QDialog::hideEvent(event);
}

void Lumora_Pro10::mousePressEvent(QMouseEvent *event) {
    pressedOnBackground_ = true;
    event->accept();
}

void Lumora_Pro10::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (pressedOnBackground_)
        accept();
}
