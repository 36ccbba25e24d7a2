#pragma once

#include <QRect>
#include <QSize>

// Where the viewer puts its picture area and its preview strip, from the screen size alone.
//
//   strip on the left (side 0)          strip on the right (side 1)
//   +------+--+---------------+--+      +--+---------------+--+------+
//   |strip |4 | picture area  |4 |      |4 | picture area  |4 |strip |
//   +------+--+---------------+--+      +--+---------------+--+------+

// Gap between the picture area and the strip or the screen edge.
inline constexpr int kViewGap = 4;

struct ViewerLayout {
    int viewLeft = 0;
    int viewWidth = 0;
    int viewHeight = 0;
    QRect strip;     // the strip's frame; empty without a strip
    QRect scrollBar; // inside the strip's frame
};

// Strip frame width: the thumbnail column, the scroll bar and three 4-pixel gaps.
int StripFrameWidth(int preSize, int scrollBarWidth);

// The strip frame's left edge and the picture area's left edge for a strip side (0 left, 1 right).
int StripFrameLeft(int side, int screenWidth, int stripWidth);
int ViewLeftForSide(int side, int stripWidth);

// The opening layout of the viewer. The picture area is the screen width (less the strip and two
// gaps when the strip is shown) by the screen height less the window chrome.
ViewerLayout ComputeViewerLayout(QSize screen, int chromeHeight, bool stripShown, int preSize,
                                 int prePos, int scrollBarWidth);
