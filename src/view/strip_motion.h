#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// The frames of the strip's three animations, as plain numbers.

inline constexpr int kGlideSteps = 20;
inline constexpr int kSideMoveSteps = 50;
inline constexpr int kClickEffectFrames = 41;

// Scroll values of a glide from one value to a target, one per step; the last one is the target
// itself. Each step adds a twentieth of the distance to the rounded value before it.
std::vector<int> GlideValues(int from, int target);

// One frame of the side switch: the strip frame's left and the picture's left.
struct SideMoveFrame {
    int stripLeft = 0;
    int pictureLeft = 0;
};

// The 50 frames in which the strip crosses the screen to side (0 left, 1 right) while the picture
// moves the strip's width the other way.
std::vector<SideMoveFrame> SideMoveFrames(int stripLeft, int pictureLeft, int screenWidth,
                                          int stripWidth, int side);

// Where frame f (0..40) of the click effect draws the thumbnail of size thumb: it shrinks into its
// centre in 21 frames and grows back in 20. Frame 20 is empty.
QRect StripClickEffectRect(QSize thumb, int frame);
