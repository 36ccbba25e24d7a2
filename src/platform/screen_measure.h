#pragma once

#include "platform/screen_metrics.h"

// Measures the primary screen and the style's window chrome. Needs a QApplication.
ScreenMetrics MeasureScreen();
