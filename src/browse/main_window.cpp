/*
 * Builds the main window's menu bar and its thumbnail grid, then connects the folder commands to
 * ListingFlows and the listing's signals back to the grid and the viewer windows. The constructor
 * stores the trimmed command line. It is listed only at the first WindowActivate event, and that
 * call is queued so the activation finishes first. Menu commands that open a window end the page
 * being drawn before anything else. Keys reach Form_KeyDown through WindowKeys, which handles its
 * own keys and passes the rest to the grid. Closing the window stops any listing and ends the
 * application.
 */
#include "browse/main_window.h"

#include "browse/listing_flows.h"
#include "browse/sub_list_window.h"
#include "browse/thumbnail_grid.h"
#include "core/app_state.h"
#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/state_values.h"
#include "platform/window_keys.h"
#include "rodarez/protect_manager.h"
#include "settings/settings_dialog.h"
#include "view/fullscreen_show.h"
#include "view/viewer_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollBar>

namespace {

// Removes the blanks around the command line, as a folder dropped on the program arrives.
QString TrimBlanks(const QString &text) {
    // Only the space character is trimmed; tabs and other whitespace stay. For example, "  /photos
    // " becomes "/photos", and a line of spaces only becomes empty because first reaches last.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

// The menus are built first because the connects below need non-null actions. Form_Load comes last
// because it needs both the grid and the size menu's check marks.
Lumora_Pro01::Lumora_Pro01(AppState &state, const QString &commandLine, QWidget *parent)
    : QMainWindow(parent), state_(state) {
    buildMenus();
    auto *central = new QWidget(this);
    setCentralWidget(central);
    central->setMouseTracking(true);
    setMouseTracking(true);
    Pic_b1 = new ThumbnailGrid(state, GridRole::Main, central);
    // The grid passes the 1-based number of the clicked entry in its active list.
    Pic_b1->onThumbClicked = [this](int n) { Display_Click(n); };
    VScroll = Pic_b1->VScroll;
    keys_ = new WindowKeys(this, [this](QKeyEvent *event) { return Form_KeyDown(event); });
    listing_ = new ListingFlows(state_, *this);
    connect(m_folda_open, &QAction::triggered, listing_, &ListingFlows::m_folda_open_Click);
    connect(m_folda_ichiran, &QAction::triggered, listing_, &ListingFlows::m_folda_ichiran_Click);
    // F11 and F12 trigger these actions too, so the key path also ends the page before the listing
    // starts.
    connect(m_J, &QAction::triggered, this, [this] {
        endPageForWindow();
        listing_->m_J_Click();
    });
    connect(m_S, &QAction::triggered, this, [this] {
        endPageForWindow();
        listing_->m_S_Click();
    });
    // listing_ must exist before this call, because connectListing connects to its signals.
    connectListing();
    connect(m_Rodarez, &QAction::triggered, this, &Lumora_Pro01::m_Rodarez_Click);
    Form_Load(commandLine);
}

Lumora_Pro01::~Lumora_Pro01() = default;

void Lumora_Pro01::buildMenus() {
    m_Open = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    m_folda_open = m_Open->addAction(QStringLiteral("ﾌｫﾙﾀﾞ(&B)..."));
    m_folda_ichiran = m_Open->addAction(QStringLiteral("ﾌｫﾙﾀﾞ(ﾄｯﾌﾟ画像)(&C)..."));
    m_haihon1 = m_Open->addSeparator();
    m_max = m_Open->addMenu(QStringLiteral("表示(&G)"));
    m_max_m[0] = m_max->addAction(QStringLiteral("実画像のｻｲｽﾞ(&H)"));
    m_max_m[1] = m_max->addAction(QStringLiteral("ｽｸﾘｰﾝｻｲｽﾞ(&I)"));
    // Both entries are checkable, and i is captured by value so each action passes its own index,
    // 0 or 1.
    for (int i = 0; i < 2; ++i) {
        m_max_m[i]->setCheckable(true);
        connect(m_max_m[i], &QAction::triggered, this, [this, i] { m_max_m_Click(i); });
    }
    m_haihon4 = m_Open->addSeparator();
    m_Slideshow = m_Open->addMenu(QStringLiteral("ｽﾗｲﾄﾞｼｮｰ(&J)"));
    m_J = m_Slideshow->addAction(QStringLiteral("自動(&K)..."));
    m_S = m_Slideshow->addAction(QStringLiteral("手動(&O)..."));
    m_haihon3 = m_Open->addSeparator();
    m_Rodarez = m_Open->addAction(QStringLiteral("画像ﾌﾟﾛﾃｸﾄ(&P)..."));
    m_haihon5 = m_Open->addSeparator();
    m_End = m_Open->addAction(QStringLiteral("終了(&X)"));
    connect(m_End, &QAction::triggered, this, &Lumora_Pro01::m_End_Click);
    m_Setting = menuBar()->addAction(QStringLiteral("設定(&A)"));
    connect(m_Setting, &QAction::triggered, this, &Lumora_Pro01::m_Setting_Click);
}

void Lumora_Pro01::Form_Load(const QString &commandLine) {
    Pic_b1->layOut();
    showSizeMode(state_.Saidai);
    // Stored before any listing runs, so the grid is not at rest until a page finishes.
    state_.DrawState = kDrawing;
    state_.CurrentPath = TrimBlanks(commandLine);
    // The flag is set only when the trimmed text is non-empty. An empty command line never
    // triggers a listing.
    PendingCommandLine = !state_.CurrentPath.isEmpty();
}

void Lumora_Pro01::showSizeMode(int saidai) {
    // Any value but 1 shows pictures at their actual size.
    const int checked = saidai == 1 ? 1 : 0;
    m_max_m[checked]->setChecked(true);
    m_max_m[1 - checked]->setChecked(false);
}

void Lumora_Pro01::m_max_m_Click(int index) {
    // The index is stored as it stands: 0 means actual size, 1 means screen size.
    state_.Saidai = index;
    showSizeMode(index);
    WriteSetting(state_, Setting::Saidai, index);
}

bool Lumora_Pro01::event(QEvent *event) {
    if (event->type() == QEvent::WindowActivate && PendingCommandLine) {
        // The flag is cleared before listing, so later activations, such as the window regaining
        // focus after a modal window, do not list again.
        PendingCommandLine = false;
        Form_Activate();
    }
    return QMainWindow::event(event);
}

void Lumora_Pro01::Form_Activate() {
    // Listed once the activation itself is handled: the listing lets window events run.
    QMetaObject::invokeMethod(listing_, &ListingFlows::openCommandLineFolder, Qt::QueuedConnection);
}

bool Lumora_Pro01::Form_KeyDown(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Alt:
        // Alt ends the program at once, before the grid sees the key.
        state_.EndProgram();
        return true;
    case Qt::Key_F1:
        m_max_m_Click(0);
        return true;
    case Qt::Key_F2:
        m_max_m_Click(1);
        return true;
    case Qt::Key_F11:
        // Triggering the action runs the same lambda as the menu, so the page is ended before the
        // slide show listing.
        m_J->trigger();
        return true;
    case Qt::Key_F12:
        m_S->trigger();
        return true;
    default:
        // Any other key goes to the grid, and its answer (false for keys it ignores) is returned
        // to WindowKeys.
        return Pic_b1->handleGridKey(event->key());
    }
}

void Lumora_Pro01::mouseMoveEvent(QMouseEvent *) {
    Pic_b1->showRestCaption();
}

void Lumora_Pro01::connectListing() {
    connect(listing_, &ListingFlows::clearGridRequested, this, [this](bool resetCanvas) {
        Pic_b1->clearGrid();
        // Without resetCanvas the canvas keeps its scroll position and the scroll bar keeps its
        // state.
        if (resetCanvas)
            Pic_b1->resetCanvas();
    });
    connect(listing_, &ListingFlows::drawPageRequested, this, &Lumora_Pro01::drawPage);
    connect(listing_, &ListingFlows::subListRequested, this, &Lumora_Pro01::openSubList);
    connect(listing_, &ListingFlows::autoSlideShowRequested, this,
            [this] { Lumora_Pro10::run(state_, this); });
    connect(listing_, &ListingFlows::manualViewerRequested, this, [this] {
        // The viewer's size modes move this window's size menu too.
        Lumora_Pro07::run(
            state_, [this](int saidai) { showSizeMode(saidai); }, this);
    });
}

void Lumora_Pro01::drawPage() {
    Pic_b1->drawPage();
}

void Lumora_Pro01::endPageForWindow() {
    Pic_b1->endDrawing();
}

void Lumora_Pro01::m_Rodarez_Click() {
    endPageForWindow();
    {
        // The manager is kept in its own scope so that it is destroyed before the grid is cleared.
        Lumora_Pro_M manager(state_, listing_->browser(), this);
        manager.exec();
    }
    // Any grid shown before is cleared however the manager closed.
    if (Pic_b1->hasGrid())
        clearGrid();
}

void Lumora_Pro01::clearGrid() {
    Pic_b1->clearGrid();
}

void Lumora_Pro01::m_Setting_Click() {
    endPageForWindow();
    // Both flags are reset before the dialog runs, so afterwards they reflect only this run of the
    // dialog.
    state_.SettingsAccepted = false;
    state_.LayoutChanged = false;
    Lumora_Pro11 dialog(state_, this);
    dialog.exec();
    if (state_.SettingsAccepted)
        applySettingsChange();
}

void Lumora_Pro01::applySettingsChange() {
    if (state_.LayoutChanged) {
        // A changed layout rebuilds the page from the current PageStart. The page is drawn only
        // when the list has entries, and a grid shown before is removed first.
        state_.DrawState = kDrawing;
        if (Pic_b1->hasGrid())
            Pic_b1->clearGrid();
        if (state_.FileCount() > 0)
            Pic_b1->drawPage();
    } else {
        // Only the colours changed. recolour does nothing when no cells exist.
        Pic_b1->recolour();
    }
}

void Lumora_Pro01::Display_Click(int) {
    // In top-picture mode a click lists the picked picture's folder instead of opening the show.
    if (state_.TopImageMode) {
        listing_->openPickedFolder();
        return;
    }
    // Both flags are cleared before the show opens.
    state_.ManualView = false;
    state_.AutoShow = false;
    Lumora_Pro10::run(state_, this);
}

void Lumora_Pro01::openSubList() {
    Lumora_Pro06 subList(state_, this);
    subList.exec();
}

void Lumora_Pro01::m_End_Click() {
    close();
}

void Lumora_Pro01::closeEvent(QCloseEvent *event) {
    // Closing the main window ends the program; other open windows are not asked.
    listing_->stopListing();
    event->accept();
    // exit(0) ends the application's event loop even while other top-level windows are still open.
    QCoreApplication::exit(0);
}
