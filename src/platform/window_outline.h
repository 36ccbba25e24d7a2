#pragma once

#include <QRect>
#include <QWidget>

// A thin rectangle outline standing above every window, without frame or focus: what the
// window-growing effects move across the screen.
class WindowOutline : public QWidget {
public:
    WindowOutline();
    // Shows the outline along the inside of rect (screen pixels).
    void showAt(const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
};
