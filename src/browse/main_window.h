#pragma once

#include <QMainWindow>
#include <array>

class ListingFlows;
class QAction;
class QKeyEvent;
class QMenu;
class QScrollBar;
class ThumbnailGrid;
class WindowKeys;
struct AppState;

// The main window: the menu bar from which every other window is reached, and the viewport
// that hosts the thumbnail grid.
//
//   +--------------------------------------------------------------+
//   | ﾌｧｲﾙ(&F)  設定(&A)                                          |
//   +--------------------------------------------------------------+
//   |  Pic_b1 (viewport, 5 px from the left)                   |V |
//   |    Pic_b2 (grid canvas)                                  |S |
//   |                                                          |c |
//   +--------------------------------------------------------------+
class Lumora_Pro01 : public QMainWindow {
    Q_OBJECT

public:
    // commandLine is the program's argument text; blanks around it are removed.
    Lumora_Pro01(AppState &state, const QString &commandLine, QWidget *parent = nullptr);
    ~Lumora_Pro01() override;

    // Menu items, named as the program's menus are.
    QMenu *m_Open = nullptr;
    QAction *m_folda_open = nullptr;
    QAction *m_folda_ichiran = nullptr;
    QAction *m_haihon1 = nullptr;
    QMenu *m_max = nullptr;
    std::array<QAction *, 2> m_max_m{};
    QAction *m_haihon4 = nullptr;
    QMenu *m_Slideshow = nullptr;
    QAction *m_J = nullptr;
    QAction *m_S = nullptr;
    QAction *m_haihon3 = nullptr;
    QAction *m_Rodarez = nullptr;
    QAction *m_haihon5 = nullptr;
    QAction *m_End = nullptr;
    QAction *m_Setting = nullptr;

    ThumbnailGrid *Pic_b1 = nullptr; // the grid: viewport, canvas Pic_b2 and VScroll
    QScrollBar *VScroll = nullptr;

    // The size menu: Saidai := index, check marks follow, the setting is written at once.
    void m_max_m_Click(int index);
    // Moves the size menu's check mark to the entry of saidai (the viewer's F1/F2 do this too).
    void showSizeMode(int saidai);

    // The grid of the main window, for the listing flows and the other windows' handlers.
    // Draws the page from PageStart (a page still being drawn stops first).
    void drawPage();
    // Removes the grid's boxes and cells and stops a page being drawn (the protect manager
    // closing, a new listing).
    void clearGrid();
    // After the settings dialog was accepted: a new layout draws the first page again, new
    // colours recolour the cells.
    void applySettingsChange();
    // "設定(&A)": the settings dialog, then the grid follows what was accepted.
    void m_Setting_Click();

    // The folder commands and listings, with the signals that ask for the grid and the viewers.
    ListingFlows &listing() { return *listing_; }

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void Form_Load(const QString &commandLine);
    void Form_Activate();
    bool Form_KeyDown(QKeyEvent *event);
    void m_End_Click();
    // A window opened from the menu ends the page being drawn first, so that the grid pages,
    // scrolls and hovers when it closes.
    void endPageForWindow();
    // Opens the protect manager modally; a grid shown before is gone when it closes.
    void m_Rodarez_Click();
    void Display_Click(int n);
    void connectListing();
    // The sub-list window over SubFileList, modal.
    void openSubList();

    AppState &state_;
    WindowKeys *keys_ = nullptr;
    ListingFlows *listing_ = nullptr;
    bool PendingCommandLine = false;
};
