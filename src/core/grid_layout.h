#pragma once

#include "core/state_values.h"

#include <QPoint>
#include <QRectF>
#include <QSize>

// The arithmetic of a thumbnail grid page: how many cells a row and a screen hold, how large a
// page is, where the next page starts, and where a thumbnail box stands in its cell. Pixels.

// Cells start this far from the canvas' left and top edges.
inline constexpr int kGridMargin = 5;

// Cells per row of the main window's grid: (UsableWidth - 25) \ S.
int CellsPerRow(int usableWidth, int cellSize);
// Cells per row of the sub-list window: (UsableWidth - scroll bar width - 10) \ S.
int SubListCellsPerRow(int usableWidth, int scrollBarWidth, int cellSize);
// Rows that fit the screen: (UsableHeight - ChromeHeight - 5) \ S.
int RowsPerScreen(int usableHeight, int chromeHeight, int cellSize);
// Cells that fit one screen.
int ScreenFitCountFor(int usableWidth, int usableHeight, int chromeHeight, int cellSize);

// What a page holds under one paging setting.
struct PageRule {
    int limitMode = kPageAll; // Maisu_Limit
    int maisuMax = 0;         // Maisu_Max
    int screenFitCount = 0;   // ScreenFitCount

    // Pictures a page holds at most; 0 when every picture goes on one page.
    int capacity() const;
    // The paging step of Left / Right; 0 when there is no paging.
    int step() const { return capacity(); }
    // The page size shown in the progress texts for a list of count pictures.
    int loadTotal(int count) const;
    // True when cell cellIndex (0-based on the page) is the last cell a row may get.
    bool isLastCell(int cellIndex, int count) const;
    // True when the picture loop stops after drawing the thumbnail numbered thumbIndex (0-based
    // on the page) of the entry listIndex (1-based).
    bool pageEndsAfter(int thumbIndex, int listIndex, int count) const;

    bool canPageBack(int pageStart) const;
    bool canPageForward(int pageStart, int count) const;
    int previousPageStart(int pageStart) const; // never below 0
    int nextPageStart(int pageStart) const;
};

// The box of a thumbnail of a picture of natural size `natural` in the cell at cellTopLeft:
// 0.9 S on the longer side, centred in the cell.
QRectF ThumbBoxRect(QPoint cellTopLeft, int cellSize, QSize natural);
// The box rounded to whole pixels, as it is drawn.
QRect ThumbBoxPixels(QPoint cellTopLeft, int cellSize, QSize natural);

// How the canvas grows and scrolls itself while a page outgrows the viewport.
struct CanvasGrowth {
    int top = 0;       // canvas top while drawing
    bool grew = false; // the page has outgrown the viewport
};

// Called when a new row starts at cell top rowTop (the top of the row being left).
// Returns true when the new row does not fit the viewport and the canvas was grown and moved.
bool GrowCanvasForRow(CanvasGrowth &growth, int rowTop, int cellSize, int viewportHeight);
