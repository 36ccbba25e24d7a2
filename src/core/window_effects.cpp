/*
 * Animates a window outline between a point and the window's frame rectangle in kOutlineFrames
 * paced frames, for dialogs that open and close.
 */
#include "core/window_effects.h"

#include "core/paced_frames.h"
#include "platform/window_outline.h"

#include <QWidget>

namespace {

constexpr int kOutlineFrames = 8;

QRect Between(const QRect &from, const QRect &to, int frame) {
    // Integer interpolation, truncated toward zero: from 0 to 80 at frame 3 gives 0 + 80 * 3 / 8 =
    // 30, and frame 8 gives exactly b.
    const auto mix = [frame](int a, int b) { return a + (b - a) * frame / kOutlineFrames; };
    return QRect(QPoint(mix(from.left(), to.left()), mix(from.top(), to.top())),
                 QPoint(mix(from.right(), to.right()), mix(from.bottom(), to.bottom())));
}

void MoveOutline(QWidget *window, const QRect &from, const QRect &to) {
    if (!window)
        return;
    WindowOutline outline;
    RunPacedFrames(kOutlineFrames, window,
                   [&](int frame) { outline.showAt(Between(from, to, frame)); });
}

QRect PointRect(QPoint point) {
    // A one-pixel rectangle, because QRect's right and bottom edges are inclusive.
    return QRect(point, point);
}

} // namespace

void OpenWindowEffect(QWidget *window, QPoint point) {
    if (window)
        MoveOutline(window, PointRect(point), window->frameGeometry());
}

void CloseWindowEffect(QWidget *window, QPoint point) {
    if (window)
        MoveOutline(window, window->frameGeometry(), PointRect(point));
}
