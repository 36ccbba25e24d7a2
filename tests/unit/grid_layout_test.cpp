/*
 * Checks the geometry behind the picture grid: how many cells fit on a screen, how a page limit
 * splits the list into pages, where a thumbnail sits in its cell and when the drawing canvas must
 * grow. All cases use one fixed usable screen, so each expected number can be worked out by hand.
 */
#include "core/grid_layout.h"

#include <gtest/gtest.h>

namespace {

// A 1024 x 768 screen: UsableWidth 1014, UsableHeight 763, with a 50-pixel chrome.
constexpr int kUsableWidth = 1014;
constexpr int kUsableHeight = 763;
// Height taken off the usable height before rows are counted.
constexpr int kChrome = 50;

struct FitCase {
    int cellSize;
    int perRow;
    int rows;
};

class ScreenFit : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, CountsWholeCells) {
    const FitCase c = GetParam();
    EXPECT_EQ(CellsPerRow(kUsableWidth, c.cellSize), c.perRow);
    EXPECT_EQ(RowsPerScreen(kUsableHeight, kChrome, c.cellSize), c.rows);
    // The screenful count must equal cells per row times rows, so any mismatch between the three
    // functions shows up.
    EXPECT_EQ(ScreenFitCountFor(kUsableWidth, kUsableHeight, kChrome, c.cellSize),
              c.perRow * c.rows);
}

// The last cell is one pixel taller than the 708 pixels noted for the first case, so not even one
// row fits.
INSTANTIATE_TEST_SUITE_P(Grid, ScreenFit,
                         testing::Values(FitCase{96, 10, 7},  // 989 \ 96, 708 \ 96: 70 a screen
                                         FitCase{128, 7, 5},  // the sub-list window's default
                                         FitCase{64, 15, 11}, // the smallest cell
                                         FitCase{494, 2, 1},  // the largest cell: (1014 - 25) \ 2
                                         FitCase{709, 1, 0}));

TEST(ScreenFit, SubListRowsLeaveRoomForTheScrollBar) {
    // 17 is passed as the scroll-bar width.
    EXPECT_EQ(SubListCellsPerRow(kUsableWidth, 17, 128), 7); // 987 \ 128
    EXPECT_EQ(SubListCellsPerRow(kUsableWidth, 17, 96), 10);
    // A cell size of 0 yields 0 rather than a division by zero.
    EXPECT_EQ(SubListCellsPerRow(kUsableWidth, 17, 0), 0);
}

struct PageCase {
    int limitMode;
    int count;
    int pageStart;
    int loadTotal;
    bool back;
    bool forward;
    int previous;
    int next;
};

class Paging : public testing::TestWithParam<PageCase> {};

TEST_P(Paging, FollowsTheLimit) {
    const PageCase c = GetParam();
    // Ten a page in kPageFixed mode and 70 a page in kPageScreenful mode, as the cases show.
    const PageRule rule{c.limitMode, 10, 70};
    EXPECT_EQ(rule.loadTotal(c.count), c.loadTotal);
    EXPECT_EQ(rule.canPageBack(c.pageStart), c.back);
    EXPECT_EQ(rule.canPageForward(c.pageStart, c.count), c.forward);
    // Previous and next starts only matter when a move that way is allowed, so the cases leave
    // them at 0 otherwise.
    if (c.back) {
        EXPECT_EQ(rule.previousPageStart(c.pageStart), c.previous);
    }
    if (c.forward) {
        EXPECT_EQ(rule.nextPageStart(c.pageStart), c.next);
    }
}

// pageStart counts the pictures before the page, starting from 0; with 150 pictures at 70 a
// screen, pages start at 0, 70 and 140, and the last page holds 10.
INSTANTIATE_TEST_SUITE_P(
    Grid, Paging,
    testing::Values(
        // 25 pictures, 10 a page: pages start after 0, 10 and 20 (entries 1, 11, 21).
        PageCase{kPageFixed, 25, 0, 10, false, true, 0, 10},
        PageCase{kPageFixed, 25, 10, 10, true, true, 0, 20},
        PageCase{kPageFixed, 25, 20, 10, true, false, 10, 0},
        // Fewer pictures than a page: the page size shown is the count.
        PageCase{kPageFixed, 4, 0, 4, false, false, 0, 0},
        PageCase{kPageFixed, 10, 0, 10, false, false, 0, 0},
        // A screenful a page.
        PageCase{kPageScreenful, 150, 0, 70, false, true, 0, 70},
        PageCase{kPageScreenful, 150, 140, 70, true, false, 70, 0},
        PageCase{kPageScreenful, 140, 70, 70, true, false, 0, 0},
        // Everything on one page: no paging at all.
        PageCase{kPageAll, 20000, 0, 20000, false, false, 0, 0},
        PageCase{kPageAll, 1, 0, 1, false, false, 0, 0}));

TEST(Paging, PreviousPageNeverStartsBelowTheList) {
    const PageRule rule{kPageFixed, 10, 70};
    // A step back of 10 from 5 would give -5, which is clamped to 0.
    EXPECT_EQ(rule.previousPageStart(5), 0);
}

TEST(Paging, APageHoldsAtLeastOnePicture) {
    // Sizes of zero still make one-picture pages in the limited modes.
    EXPECT_EQ((PageRule{kPageFixed, 0, 70}).capacity(), 1);
    EXPECT_EQ((PageRule{kPageScreenful, 10, 0}).capacity(), 1);
    // kPageAll has a capacity of 0 whatever the sizes.
    EXPECT_EQ((PageRule{kPageAll, 10, 70}).capacity(), 0);
}

TEST(Paging, RowsOfCellsStopAtTheListOrThePage) {
    const PageRule all{kPageAll, 10, 70};
    EXPECT_FALSE(all.isLastCell(1, 3));
    EXPECT_TRUE(all.isLastCell(2, 3)); // 3 pictures: a first row of exactly 3 cells
    const PageRule fixed{kPageFixed, 10, 70};
    // Indices count from 0, so index 9 is the tenth cell and fills a page of 10.
    EXPECT_TRUE(fixed.isLastCell(9, 25));
    EXPECT_FALSE(fixed.isLastCell(4, 25)); // the last page's row stays whole
}

TEST(Paging, APageEndsWhenFullOrAtTheListEnd) {
    const PageRule fixed{kPageFixed, 10, 70};
    // A fixed page ends once the second argument reaches the page size of 10 or the list count of
    // 25.
    EXPECT_TRUE(fixed.pageEndsAfter(9, 10, 25));
    EXPECT_FALSE(fixed.pageEndsAfter(8, 9, 25));
    EXPECT_TRUE(fixed.pageEndsAfter(4, 25, 25));
    const PageRule all{kPageAll, 10, 70};
    // kPageAll ignores the page size and ends only at the count.
    EXPECT_FALSE(all.pageEndsAfter(9, 10, 25));
    EXPECT_TRUE(all.pageEndsAfter(24, 25, 25));
}

struct BoxCase {
    QSize natural;
    QRectF box; // in the cell at (5, 5), cell size 96
};

class ThumbBox : public testing::TestWithParam<BoxCase> {};

TEST_P(ThumbBox, LongerSideIsNineTenthsOfTheCellAndCentred) {
    const BoxCase c = GetParam();
    // The longer side is 0.9 × 96 = 86.4; for 400 × 300 the box is 86.4 × 64.8, placed (96 − 86.4)
    // / 2 = 4.8 and (96 − 64.8) / 2 = 15.6 into the cell.
    const QRectF box = ThumbBoxRect(QPoint(5, 5), 96, c.natural);
    EXPECT_NEAR(box.x(), c.box.x(), 1e-9);
    EXPECT_NEAR(box.y(), c.box.y(), 1e-9);
    EXPECT_NEAR(box.width(), c.box.width(), 1e-9);
    EXPECT_NEAR(box.height(), c.box.height(), 1e-9);
}

// For 8000 × 10 the height is 86.4 × 10 / 8000 = 0.108, centred at (96 − 0.108) / 2 = 47.946.
INSTANTIATE_TEST_SUITE_P(
    Grid, ThumbBox,
    testing::Values(BoxCase{QSize(400, 300), QRectF(5 + 4.8, 5 + 15.6, 86.4, 64.8)},
                    BoxCase{QSize(300, 400), QRectF(5 + 15.6, 5 + 4.8, 64.8, 86.4)},
                    BoxCase{QSize(50, 50), QRectF(5 + 4.8, 5 + 4.8, 86.4, 86.4)},
                    BoxCase{QSize(8000, 10), QRectF(5 + 4.8, 5 + 47.946, 86.4, 0.108)},
                    // No size known (a blank box): square.
                    BoxCase{QSize(), QRectF(5 + 4.8, 5 + 4.8, 86.4, 86.4)}));

TEST(ThumbBox, PixelsAreRoundedAndNeverEmpty) {
    // Rounding gives 5 + 4.8 → 10, 5 + 15.6 → 21, 86.4 → 86 and 64.8 → 65.
    EXPECT_EQ(ThumbBoxPixels(QPoint(5, 5), 96, QSize(400, 300)), QRect(10, 21, 86, 65));
    // A height of 0.108 would round to 0, so it is kept at no less than 1 pixel.
    EXPECT_EQ(ThumbBoxPixels(QPoint(5, 5), 96, QSize(8000, 10)).height(), 1);
}

TEST(CanvasGrowth, FollowsTheRowBeingDrawn) {
    // Viewport 713 high, cells of 96: rows at 5, 101, ..., 581 fit; the row at 677 does not.
    CanvasGrowth growth;
    EXPECT_FALSE(GrowCanvasForRow(growth, 485, 96, 713)); // the row at 581 fits
    EXPECT_TRUE(GrowCanvasForRow(growth, 581, 96, 713));
    // top goes negative: 713 − 773 − 5 = −65 once the next row would pass the viewport.
    EXPECT_EQ(growth.top, 713 - (581 + 192) - 5);
    EXPECT_TRUE(GrowCanvasForRow(growth, 677, 96, 713));
    // The next row moves top a further 101 down.
    EXPECT_EQ(growth.top, 713 - (581 + 192) - 5 - 101);
    EXPECT_TRUE(growth.grew);
}

} // namespace
