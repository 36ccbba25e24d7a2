/*
 * Grid geometry: how many cells fit across and down, paging rules for the chosen limitMode, where
 * a thumbnail sits in its cell, and how the canvas grows as rows are added. Every PageRule method
 * derives from capacity(), where 0 means the whole list is one page. Cell counts use integer
 * division, so partial cells are dropped.
 */
#include "core/grid_layout.h"

#include <QtMath>
#include <algorithm>

namespace {

constexpr int kRowWidthReserve = 25;    // scroll bar and margins beside a row
constexpr int kSubListRowReserve = 10;  // margins beside a sub-list row, besides its scroll bar
constexpr int kScreenHeightReserve = 5; // below the last row that fits
constexpr double kThumbShare = 0.9;     // a thumbnail's longer side, as a share of the cell

// A negative length counts as 0, and a cell size of 0 or less gives 0 cells. CellsPerRow(1000,
// 120) gives 975 / 120 = 8.
int WholeCells(int length, int cellSize) {
    return cellSize > 0 ? std::max(0, length) / cellSize : 0;
}

} // namespace

int CellsPerRow(int usableWidth, int cellSize) {
    return WholeCells(usableWidth - kRowWidthReserve, cellSize);
}

int SubListCellsPerRow(int usableWidth, int scrollBarWidth, int cellSize) {
    return WholeCells(usableWidth - scrollBarWidth - kSubListRowReserve, cellSize);
}

int RowsPerScreen(int usableHeight, int chromeHeight, int cellSize) {
    return WholeCells(usableHeight - chromeHeight - kScreenHeightReserve, cellSize);
}

int ScreenFitCountFor(int usableWidth, int usableHeight, int chromeHeight, int cellSize) {
    // 0 whenever either the row count or the column count is 0; capacity() then raises it to 1.
    return CellsPerRow(usableWidth, cellSize) * RowsPerScreen(usableHeight, chromeHeight, cellSize);
}

int PageRule::capacity() const {
    // A page always holds at least one picture, so paging always moves on.
    switch (limitMode) {
    case kPageScreenful:
        return std::max(1, screenFitCount);
    case kPageFixed:
        return std::max(1, maisuMax);
    // Any other limitMode means no paging.
    default:
        return 0;
    }
}

int PageRule::loadTotal(int count) const {
    const int pageSize = capacity();
    // With capacity 40, a count of 25 loads 25 and a count of 120 loads 40; with capacity 0 the
    // whole count loads.
    return pageSize == 0 || count < pageSize ? count : pageSize;
}

bool PageRule::isLastCell(int cellIndex, int count) const {
    const int pageSize = capacity();
    // The page's last cell is the list's last entry, or the cell that fills a paged page.
    return cellIndex + 1 == count || (pageSize != 0 && cellIndex + 1 == pageSize);
}

bool PageRule::pageEndsAfter(int thumbIndex, int listIndex, int count) const {
    const int pageSize = capacity();
    // The page ends once listIndex has run past the list, or when thumbIndex has filled the page.
    return listIndex >= count || (pageSize != 0 && thumbIndex + 1 == pageSize);
}

bool PageRule::canPageBack(int pageStart) const {
    return capacity() != 0 && pageStart != 0;
}

bool PageRule::canPageForward(int pageStart, int count) const {
    // Forward only when another page would start before count; never without paging.
    return capacity() != 0 && pageStart + step() < count;
}

int PageRule::previousPageStart(int pageStart) const {
    // Clamped at 0, so backing up from a partial first step lands on the start.
    return std::max(0, pageStart - step());
}

int PageRule::nextPageStart(int pageStart) const {
    // Not clamped; callers check canPageForward first.
    return pageStart + step();
}

QRectF ThumbBoxRect(QPoint cellTopLeft, int cellSize, QSize natural) {
    const double longSide = kThumbShare * cellSize;
    // A side of 0 or less counts as 1, so the ratio below never divides by zero.
    const double w = natural.width() > 0 ? natural.width() : 1;
    const double h = natural.height() > 0 ? natural.height() : 1;
    // A cell of 100 and a 200 x 100 picture give longSide 90 and a 90 x 45 box at (x + 5, y +
    // 27.5). A square picture gives 90 x 90.
    const double boxWidth = w > h ? longSide : longSide * w / h;
    const double boxHeight = w > h ? longSide * h / w : longSide;
    return {cellTopLeft.x() + (cellSize - boxWidth) / 2,
            cellTopLeft.y() + (cellSize - boxHeight) / 2, boxWidth, boxHeight};
}

QRect ThumbBoxPixels(QPoint cellTopLeft, int cellSize, QSize natural) {
    const QRectF box = ThumbBoxRect(cellTopLeft, cellSize, natural);
    // Rounded to whole pixels, with at least 1 pixel on each side.
    return {qRound(box.x()), qRound(box.y()), std::max(1, qRound(box.width())),
            std::max(1, qRound(box.height()))};
}

bool GrowCanvasForRow(CanvasGrowth &growth, int rowTop, int cellSize, int viewportHeight) {
    // rowTop 300, cell 100 and viewport 480 give 500, past the viewport, so the canvas grows.
    const int newRowBottom = rowTop + 2 * cellSize;
    if (newRowBottom <= viewportHeight)
        return false;
    // The first growth sets top to the overflow, 480 - 500 - kGridMargin; each later growth moves
    // it up by one cell plus the margin.
    growth.top = growth.grew ? growth.top - cellSize - kGridMargin
                             : viewportHeight - newRowBottom - kGridMargin;
    growth.grew = true;
    return true;
}
