#pragma once

#include <QSize>

struct AppState;

// What the program measures of the screen once at start-up.
struct ScreenMetrics {
    QSize available;      // the desktop without panels, in pixels
    int chromeHeight = 0; // caption + sizing frame + menu bar
};

// Sets ChromeHeight, UsableWidth (width - 10), UsableHeight (height - 5) and the screen size.
void ApplyScreenMetrics(AppState &state, const ScreenMetrics &metrics);
