#pragma once

#include "platform/screen_metrics.h"

struct AppState;

// Sets ChromeHeight, UsableWidth (width - 10), UsableHeight (height - 5) and the screen size.
void ApplyScreenMetrics(AppState &state, const ScreenMetrics &metrics);
