#pragma once

#include "core/usable_area.h"

// Measures the primary screen and the style's window chrome. Needs a QApplication.
ScreenMetrics MeasureScreen();
