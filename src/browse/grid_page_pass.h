#pragma once

#include "core/grid_layout.h"
#include "core/thumbnail_pass.h"

class ThumbnailGrid;

// Draws one page of a grid, one picture per turn of the event loop, in list order: cells first
// row by row, then each picture's box with its number, the progress bar and the caption
// advancing per picture. The canvas follows the row being drawn once the page outgrows the
// viewport. The pass ends when the page is full or the list ends, or after the current picture
// once the drawing state is 2 (Esc).
class GridPagePass : public ThumbnailPass {
    Q_OBJECT

public:
    explicit GridPagePass(ThumbnailGrid &grid);
    ~GridPagePass() override; // stops without touching the grid

    void start();
    // Stops at once: the decoding and the progress bar go; the grid keeps what was drawn.
    void stop();
    // Ends a running page at once as Esc would after its current picture: the drawing state
    // is 2 and the scroll bar spans what was drawn.
    void endNow();
    // Called when the grid is no longer held: a waiting pass goes on.
    void resume();

Q_SIGNALS:
    void finished();

private:
    void addRowOfCells(int top);
    void step() override;
    void beginPicture();
    void newRow();
    void drawPicture(const LoadedPicture &picture);
    void finish();
    void setBarShown(bool shown);

    ThumbnailGrid &grid_;
    PageRule rule_;
    int cellSize_ = 0;
    int perRow_ = 0;
    int count_ = 0;
    int pageStart_ = 0;
    int index_ = 0;      // the entry being drawn (1-based); CurrentIndex follows it
    int x_ = 0, y_ = 0;  // the cell of the current picture
    int column_ = 0;     // 1..perRow_
    int drawn_ = 0;      // boxes drawn on this page
    bool begun_ = false; // the current picture was counted and placed; it is drawn next
    CanvasGrowth growth_;
    // The last picture loaded on this page: shown again for a file that cannot be shown.
    LoadedPicture workPicture_;
};
