#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <vector>

// The fold-and-unfold played on a clicked thumbnail: the picture is cut into vertical strips
// 12 source pixels wide that narrow to nothing (frames 1..12), widen again (13..24), and the
// picture comes back whole (frame 25).

inline constexpr int kFoldFrames = 25;

// One strip of one frame: a part of the picture stretched onto a part of the box.
struct FoldStrip {
    QRect source;
    QRect target; // may reach outside the box; a non-positive size draws nothing
};

// The strips of frame 1..24 of a box width x height, left strip and right strip for each
// strip index in turn. Frame 25 (and any other) has none: the picture is copied back whole.
std::vector<FoldStrip> FoldFrameStrips(int width, int height, int frame);

// The box as it looks in frame `frame`: background, then the strips of `picture`.
QImage RenderFoldFrame(const QImage &picture, int frame, const QColor &background);
