#include "platform/screen_metrics.h"

#include "core/app_state.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

ScreenMetrics MeasureScreen()
{
    ScreenMetrics metrics;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        metrics.available = screen->availableGeometry().size();
    const QStyle *style = QApplication::style();
    const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int menu = QMenuBar().sizeHint().height();
    metrics.chromeHeight = caption + frame + menu;
    return metrics;
}

void ApplyScreenMetrics(AppState &state, const ScreenMetrics &metrics)
{
    state.ScreenWidth = metrics.available.width();
    state.ScreenHeight = metrics.available.height();
    state.ChromeHeight = metrics.chromeHeight;
    state.UsableWidth = state.ScreenWidth - 10;
    state.UsableHeight = state.ScreenHeight - 5;
}
