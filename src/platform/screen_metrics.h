#pragma once

#include <QSize>

// What the program measures of the screen once at start-up.
struct ScreenMetrics {
    QSize available;      // the desktop without panels, in pixels
    int chromeHeight = 0; // caption + sizing frame + menu bar
};
