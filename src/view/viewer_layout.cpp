/*
 * Derives the viewer's opening geometry from the screen size: the strip frame's width and side,
 * the scroll bar inside it, and the picture area beside it. It keeps no state. The side helpers
 * are also called alone when the strip changes side.
 */
#include "view/viewer_layout.h"

namespace {

constexpr int kStripSides = 3 * kViewGap;
constexpr int kScrollBarInset = 4;

} // namespace

int StripFrameWidth(int preSize, int scrollBarWidth) {
    // Example: Pre_Size 120 and a 16-pixel bar give 148.
    return preSize + scrollBarWidth + kStripSides;
}

int StripFrameLeft(int side, int screenWidth, int stripWidth) {
    return side != 0 ? screenWidth - stripWidth : 0;
}

int ViewLeftForSide(int side, int stripWidth) {
    // A strip on the right leaves the area one gap in from the screen's left edge; on the left,
    // the area starts after the strip and a gap.
    return side != 0 ? kViewGap : stripWidth + kViewGap;
}

ViewerLayout ComputeViewerLayout(QSize screen, int chromeHeight, bool stripShown, int preSize,
                                 int prePos, int scrollBarWidth) {
    ViewerLayout layout;
    layout.viewWidth = screen.width();
    // The strip uses this height too.
    layout.viewHeight = screen.height() - chromeHeight;
    if (!stripShown)
        return layout;
    const int stripWidth = StripFrameWidth(preSize, scrollBarWidth);
    layout.strip =
        QRect(StripFrameLeft(prePos, screen.width(), stripWidth), 0, stripWidth, layout.viewHeight);
    // The bar sits 4 pixels in from the frame's right edge and ends 4 pixels short of its bottom.
    // Example: frame 148 and bar 16 give x 128.
    layout.scrollBar = QRect(stripWidth - (scrollBarWidth + kScrollBarInset), 0, scrollBarWidth,
                             layout.viewHeight - kScrollBarInset);
    layout.viewLeft = ViewLeftForSide(prePos, stripWidth);
    // Example: screen 1920 and strip 148 leave 1920 - 148 - 8 = 1764.
    layout.viewWidth -= stripWidth + 2 * kViewGap;
    return layout;
}
