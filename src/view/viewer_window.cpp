/*
 * Builds and runs the modal picture viewer. The constructor makes the menu bar, the canvas and the
 * hidden picture surface, then Form_Load sizes the view area from the screen and, when the strip
 * is on, creates the preview strip. A StripBuildPass starts only at the first window activation;
 * its callbacks set the title, refresh the menu states and, once done, draw the current picture,
 * while without a strip the picture is drawn at load. Stepping, zooming and size changes update
 * the shared AppState, and every redraw goes through DrawCurrentPicture, which then schedules
 * decoding of the neighbours.
 */
#include "view/viewer_window.h"

#include "core/app_state.h"
#include "core/color_ref.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/state_values.h"
#include "platform/window_keys.h"
#include "view/current_picture.h"
#include "view/picture_ahead.h"
#include "view/picture_fit.h"
#include "view/picture_surface.h"
#include "view/preview_strip.h"
#include "view/strip_build_pass.h"
#include "view/viewer_layout.h"
#include "view/viewer_stepping.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

Lumora_Pro07::Lumora_Pro07(AppState &state, std::function<void(int)> showSizeInMainWindow,
                           QWidget *parent)
    : QDialog(parent), state_(state), showSizeInMainWindow_(std::move(showSizeInMainWindow)),
      pictures_(std::make_unique<PictureAhead>()) {
    buildMenus();
    Canvas = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(Canvas);
    // The picture surface lives inside the canvas, so its geometry is in canvas coordinates.
    Pic_F = new PictureSurface(Canvas);
    Pic_F->hide();
    // A click on the picture closes the viewer.
    connect(Pic_F, &PictureSurface::pressed, this, &QDialog::accept);
    // Every key press reaches Form_KeyDown; its result says whether the key was used.
    new WindowKeys(this, [this](QKeyEvent *event) { return Form_KeyDown(event); });
    // Runs last because it needs the canvas, the picture surface and the menu actions made above.
    Form_Load();
}

// buildPass_ stays null when no strip is shown, and deleting null does nothing.
Lumora_Pro07::~Lumora_Pro07() {
    // The build ends, and its progress bar goes, while this window is still whole.
    delete buildPass_;
}

void Lumora_Pro07::run(AppState &state, std::function<void(int)> showSizeInMainWindow,
                       QWidget *parent) {
    // The viewer lives on the stack, so it is destroyed as soon as exec returns after accept.
    Lumora_Pro07 viewer(state, std::move(showSizeInMainWindow), parent);
    viewer.setWindowState(Qt::WindowMaximized);
    viewer.exec();
}

void Lumora_Pro07::buildMenus() {
    menuBar = new QMenuBar(this);
    m_back = menuBar->addAction(QStringLiteral("戻る(&B)"));
    m_large = menuBar->addAction(QStringLiteral("拡大(＋)"));
    m_small = menuBar->addAction(QStringLiteral("縮小(－)"));
    m_hyoji = menuBar->addMenu(QStringLiteral("表示(&G)"));
    m_size[0] = m_hyoji->addAction(QStringLiteral("実画像のｻｲｽﾞ(Ｆ１)"));
    m_size[1] = m_hyoji->addAction(QStringLiteral("ｽｸﾘｰﾝｻｲｽﾞ(Ｆ２)"));
    m_idou = menuBar->addMenu(QStringLiteral("移動(&M)"));
    m_move[0] = m_idou->addAction(QStringLiteral("□←□"));
    m_move[1] = m_idou->addAction(QStringLiteral("□→□"));
    m_stop = menuBar->addAction(QStringLiteral("中止(Esc)"));
    m_before = menuBar->addAction(QStringLiteral("(←)前へ"));
    m_after = menuBar->addAction(QStringLiteral("次へ(→)"));
    // Index 0 and 1 of m_size are the size modes themselves, as Form_Load's m_size[mode] relies
    // on.
    for (int i = 0; i < 2; ++i) {
        m_size[i]->setCheckable(true);
        m_move[i]->setCheckable(true);
        // The check marks move only where the commands say, not by the click itself.
        connect(m_size[i], &QAction::triggered, this, [this, i](bool checked) {
            // The click has already flipped the mark, so this restores it. For example, clicking
            // the mode that is already on arrives with checked false, the mark goes back to true,
            // and SetSizeMode returns at once.
            m_size[i]->setChecked(!checked);
            SetSizeMode(i, true);
        });
        connect(m_move[i], &QAction::triggered, this, [this, i](bool checked) {
            m_move[i]->setChecked(!checked);
            MoveStripToSide(i);
        });
    }
    connect(m_back, &QAction::triggered, this, &QDialog::accept);
    connect(m_large, &QAction::triggered, this, &Lumora_Pro07::EnlargePicture);
    connect(m_small, &QAction::triggered, this, &Lumora_Pro07::ShrinkPicture);
    connect(m_stop, &QAction::triggered, this, &Lumora_Pro07::stopStrip);
    connect(m_before, &QAction::triggered, this, &Lumora_Pro07::previousPicture);
    connect(m_after, &QAction::triggered, this, &Lumora_Pro07::nextPicture);
}

bool Lumora_Pro07::stripShown() const {
    return state_.D_Pre == kStripShown;
}

void Lumora_Pro07::Form_Load() {
    // No zoom is running yet, so a key may start one.
    state_.ZoomBusy = 0;
    const QColor background = ColorFromRef(state_.Colors[0]);
    QPalette palette = Canvas->palette();
    palette.setColor(QPalette::Window, background);
    Canvas->setPalette(palette);
    Canvas->setAutoFillBackground(true);
    Pic_F->setBackground(background);
    // F1 and F2 stay ignored until the state reaches kStripBuilt.
    state_.ViewerDrawState = kStripNotBuilt;
    state_.BarBesideViewer = 1;
    // The layout reserves the style's scroll bar width beside the strip.
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const ViewerLayout layout =
        ComputeViewerLayout({state_.ScreenWidth, state_.ScreenHeight}, state_.ChromeHeight,
                            stripShown(), state_.Pre_Size, state_.PrePos, scrollBarWidth);
    // A window that opens without a size is never mapped on X; it opens as large as the screen.
    resize(state_.ScreenWidth, state_.ScreenHeight);
    state_.ViewLeft = layout.viewLeft;
    state_.ViewWidth = layout.viewWidth;
    state_.ViewHeight = layout.viewHeight;
    if (stripShown()) {
        // The strip starts hidden, with an empty disabled scroll bar, until Form_Activate shows it
        // and starts the build.
        Pic_1 = new PreviewStrip(state_.Pre_Size, background, Canvas);
        Pic_1->setGeometry(layout.strip);
        Pic_1->VScroll->setGeometry(layout.scrollBar);
        Pic_1->VScroll->setRange(0, 0);
        Pic_1->VScroll->setEnabled(false);
        Pic_1->hide();
        // Box k of the strip is entry k + 1 of the list.
        connect(Pic_1, &PreviewStrip::thumbHovered, this,
                [this](int box) { Display_Hover(box + 1); });
        connect(Pic_1, &PreviewStrip::thumbReleased, this,
                [this](int box) { Display_Release(box + 1); });
    }
    state_.ShowSource = kShowListEntry;
    // Lets event() call Form_Activate exactly once.
    FirstActivation = true;
    if (!stripShown())
        DrawCurrentPicture();
    // Any Saidai other than kScreenSize checks the actual size entry.
    const int mode = state_.Saidai == kScreenSize ? kScreenSize : kActualSize;
    m_size[mode]->setChecked(true);
    if (stripShown())
        m_move[state_.PrePos == kStripRight ? kStripRight : kStripLeft]->setChecked(true);
    showMenuStates();
}

void Lumora_Pro07::showMenuStates() {
    m_idou->setEnabled(stripShown());
    // Stopping is offered only while the strip is being built.
    m_stop->setEnabled(state_.ViewerDrawState == kStripBuilding);
}

bool Lumora_Pro07::event(QEvent *event) {
    // The base class handles the event first; the flag makes the activation work happen once.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && FirstActivation)
        Form_Activate();
    return handled;
}

void Lumora_Pro07::Form_Activate() {
    FirstActivation = false;
    if (!stripShown())
        return;
    Pic_1->show();
    // The build progress starts again from zero.
    state_.LoadFraction = 0;
    buildPass_ = new StripBuildPass(state_, Pic_1, this,
                                    {[this](const QString &caption) { setWindowTitle(caption); },
                                     [this] { showMenuStates(); }, [this] { stripBuilt(); }});
    buildPass_->Start();
}

void Lumora_Pro07::stripBuilt() {
    showMenuStates();
    DrawCurrentPicture();
}

void Lumora_Pro07::DrawCurrentPicture() {
    const PictureList &list = state_.activeList();
    if (list.isEmpty())
        return;
    // Keeps the index within 1..count; with 5 entries an index of 9 becomes 5 and 0 becomes 1.
    state_.CurrentIndex = std::clamp(state_.CurrentIndex, 1, list.count());
    const QString path = list.at(state_.CurrentIndex);
    DrawPictureInArea(*pictures_, path, state_.Saidai, shownArea(), Pic_A, Pic_F);
    setWindowTitle(ViewerCaption(state_.CurrentIndex, list.count(), path));
    if (Pic_1)
        Pic_1->setMarker(state_.CurrentIndex - 1);
    // Decoding ahead starts once the picture is painted, so it does not compete with that.
    QTimer::singleShot(0, this, &Lumora_Pro07::prefetchNeighbours);
}

const QImage &Lumora_Pro07::loadedPicture() const {
    return Pic_F->Picture();
}

PictureArea Lumora_Pro07::shownArea() const {
    return {state_.ViewLeft, state_.ViewWidth, state_.ViewHeight, devicePixelRatioF()};
}

void Lumora_Pro07::prefetchNeighbours() {
    PrefetchAround(*pictures_, state_.activeList(), state_.CurrentIndex, lastStep_, shownArea(),
                   state_.Saidai);
}

void Lumora_Pro07::nextPicture() {
    state_.CurrentIndex = NextIndex(state_.CurrentIndex, state_.activeList().count());
    state_.ShowSource = kShowListEntry;
    // The direction of the last step is passed to PrefetchAround.
    lastStep_ = 1;
    DrawCurrentPicture();
}

void Lumora_Pro07::previousPicture() {
    state_.CurrentIndex = PreviousIndex(state_.CurrentIndex, state_.activeList().count());
    state_.ShowSource = kShowListEntry;
    lastStep_ = -1;
    DrawCurrentPicture();
}

void Lumora_Pro07::zoom(ZoomDirection direction) {
    // Without a size from ZoomStep, the picture keeps its geometry.
    const std::optional<QSize> size = ZoomStep(Pic_F->size(), direction);
    if (!size)
        return;
    // The zoomed picture is centred again in the view area.
    Pic_F->setGeometry(
        QRect(CentredTopLeft(*size, state_.ViewLeft, state_.ViewWidth, state_.ViewHeight), *size));
}

void Lumora_Pro07::EnlargePicture() {
    zoom(ZoomDirection::Enlarge);
}

void Lumora_Pro07::ShrinkPicture() {
    zoom(ZoomDirection::Shrink);
}

void Lumora_Pro07::SetSizeMode(int mode, bool fromMenu) {
    // From the menu, the mark restored before this call tells whether the mode is already on; from
    // F1 or F2, Saidai does.
    if (fromMenu ? m_size[mode]->isChecked() : state_.Saidai == mode)
        return;
    state_.Saidai = mode;
    if (showSizeInMainWindow_)
        showSizeInMainWindow_(mode);
    if (fromMenu) {
        m_size[mode]->setChecked(true);
        // 1 - mode is the other mode only because there are exactly two, 0 and 1.
        m_size[1 - mode]->setChecked(false);
    }
    // The chosen mode is written to the settings before the redraw.
    WriteSetting(state_, Setting::Saidai, mode);
    DrawCurrentPicture();
}

bool Lumora_Pro07::Form_KeyDown(QKeyEvent *event) {
    const int key = event->key();
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    const bool stripDone = state_.ViewerDrawState == kStripBuilt;
    // F1 and F2 act only after the strip is fully built.
    if ((key == Qt::Key_F1 || key == Qt::Key_F2) && stripDone) {
        SetSizeMode(key == Qt::Key_F1 ? kActualSize : kScreenSize, false);
        return true;
    }
    if (key == Qt::Key_Alt) {
        state_.EndProgram();
        return true;
    }
    const bool enlarge = (key == Qt::Key_Plus && keypad) || key == Qt::Key_Tab;
    const bool shrink = (key == Qt::Key_Minus && keypad) || key == Qt::Key_Eisu_toggle;
    // ZoomBusy stays 1 during the zoom, so a key that arrives meanwhile starts no second zoom.
    if ((enlarge || shrink) && state_.ZoomBusy == 0) {
        state_.ZoomBusy = 1;
        zoom(enlarge ? ZoomDirection::Enlarge : ZoomDirection::Shrink);
        state_.ZoomBusy = 0;
        return true;
    }
    // Esc, Up and Down belong to the strip, and only when it is shown.
    if (stripShown() && (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (key == Qt::Key_Escape)
            stopStrip();
        else
            stripHalfStepKey(key == Qt::Key_Up);
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        key == Qt::Key_Left ? previousPicture() : nextPicture();
        // After a step, the strip jumps to the new thumbnail without gliding.
        ScrollStripToCurrent(false);
        return true;
    }
    // Esc never closes the viewer; the other keys named above do nothing here.
    return key == Qt::Key_Escape || enlarge || shrink || key == Qt::Key_F1 || key == Qt::Key_F2;
}
