/*
 * Shows a frameless, click-through, non-activating rectangle outline at a screen rectangle. Where
 * the window system stacks windows, a mask cuts out the inside so only a ring two pixels wide
 * shows. On the offscreen platform the whole rectangle is painted.
 */
#include "platform/window_outline.h"

#include "platform/window_system.h"

#include <QPainter>
#include <QRegion>

namespace {

constexpr int kOutlineWidth = 2;
const QColor kOutlineColour(64, 64, 64);

} // namespace

WindowOutline::WindowOutline()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void WindowOutline::showAt(const QRect &rect) {
    // The rectangle grows by one pixel right and down, so a 100×50 rect is shown at 101×51.
    const QRect shown = rect.normalized().adjusted(0, 0, 1, 1);
    setGeometry(shown);
    const QRect local(QPoint(0, 0), shown.size());
    QRegion ring(local);
    const QRect inner =
        local.adjusted(kOutlineWidth, kOutlineWidth, -kOutlineWidth, -kOutlineWidth);
    // Below five pixels on a side, inner is invalid and the whole rectangle stays filled.
    if (inner.isValid())
        ring -= QRegion(inner);
    if (WindowSystemStacksWindows())
        setMask(ring);
    show();
    update();
}

void WindowOutline::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), kOutlineColour);
}
