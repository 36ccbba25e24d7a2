#include "core/usable_area.h"

#include "core/app_state.h"

namespace {

// The grids keep this much of the screen free at the right and at the bottom.
constexpr int kRightAllowance = 10;
constexpr int kBottomAllowance = 5;

} // namespace

void ApplyScreenMetrics(AppState &state, const ScreenMetrics &metrics) {
    state.ScreenWidth = metrics.available.width();
    state.ScreenHeight = metrics.available.height();
    state.ChromeHeight = metrics.chromeHeight;
    state.UsableWidth = state.ScreenWidth - kRightAllowance;
    state.UsableHeight = state.ScreenHeight - kBottomAllowance;
}
