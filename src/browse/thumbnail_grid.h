#pragma once

#include "core/app_state.h"
#include "core/grid_layout.h"

#include <QWidget>
#include <functional>
#include <memory>

class GridPagePass;
class QScrollBar;
class ThumbnailCanvas;

// Which list a grid shows: the main window's FileList, or the sub-list window's SubFileList
// (its own cell size, page start and drawing state).
enum class GridRole { Main, SubList };

// The thumbnail grid of a window: the viewport Pic_b1 with the canvas Pic_b2 and the scroll bar
// VScroll in front of it. It draws pages one picture at a time (drawPage()), pages and scrolls
// with the keys (handleGridKey()), writes its progress and hover texts into its window's caption,
// and on a click plays the fold effect, sets CurrentPath and CurrentIndex and calls
// onThumbClicked. A page being drawn stands still while the grid is held (a click is being
// answered) or its window is blocked by a modal window, and stops when the grid is cleared,
// the page is drawn anew, or the grid goes away.
class ThumbnailGrid : public QWidget {
    Q_OBJECT

public:
    ThumbnailGrid(AppState &state, GridRole role, QWidget *parent);
    ~ThumbnailGrid() override;

    ThumbnailCanvas *Pic_b2 = nullptr;
    QScrollBar *VScroll = nullptr;

    // Viewport at (5, 0), UsableWidth wide, UsableHeight - ChromeHeight high; canvas over it;
    // the scroll bar along its right edge, disabled.
    void layOut();
    // Draws the page starting after entry pageStart() of the list; a page being drawn stops first.
    void drawPage();
    // Removes every box and cell and stops a page being drawn. The drawing state is left alone.
    void clearGrid();
    // Moves the canvas back to the top and disables the scroll bar.
    void resetCanvas();
    // Stops a page being drawn (its list is about to be replaced); what is drawn stays.
    void stopDrawing();
    // Ends a page being drawn as Esc would, at once, and shows the caption at rest: another
    // window is about to open, and paging, scrolling and hover must work when it closes.
    void endDrawing();
    bool isDrawing() const;
    // True while cells are shown (a page was drawn and not cleared).
    bool hasGrid() const;
    // Gives the cells the current background and text colours; thumbnails stay as drawn.
    void recolour();
    // The grid's keys: Esc, Left, Right, Up, Down. True when the key is one of them.
    bool handleGridKey(int key);
    // The caption for the pointer over the window, the canvas or a cell (at rest only).
    void showRestCaption();

    // Answers a click after the fold effect: n is the clicked entry of list() (1-based).
    std::function<void(int n)> onThumbClicked;

    // What the grid works on, by its role.
    AppState &state() const { return state_; }
    const PictureList &list() const;
    int &pageStart() const;
    int &drawState() const;
    int cellSize() const;
    int perRow() const;
    PageRule pageRule() const;
    int viewportHeight() const { return height(); }
    // The entry shown by box k (1-based).
    int entryOfBox(int k) const;
    // A page being drawn waits while this is true.
    bool passHeld() const { return holds_ > 0 || blocked_; }

Q_SIGNALS:
    void pageStarted();
    void pageFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void VScroll_Change(int value);
    void Display_MouseMove(int k);
    void Display_Click(int k);
    void setCaption(const QString &caption);
    void turnPage(bool forward);
    void scrollByCell(int direction);
    void hold();
    void release();

    AppState &state_;
    GridRole role_;
    std::unique_ptr<GridPagePass> pass_;
    int holds_ = 0;
    bool blocked_ = false;
};
