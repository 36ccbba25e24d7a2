#pragma once

#include <functional>

class QObject;

// Animations run at about 60 frames a second whatever the machine's speed, and let window
// events run between frames (the caller waits, as for a modal window).
inline constexpr int kFrameIntervalMs = 16;

// Calls frame(1) .. frame(frameCount), one call a frame interval apart. Returns false, having
// stopped early, when `guard` is destroyed meanwhile (the window that played it closed).
bool RunPacedFrames(int frameCount, QObject *guard, const std::function<void(int)> &frame);
