/*
 * Measures the primary screen's free area and the height the style's window chrome adds, which is
 * the caption plus the frame plus a menu bar's size hint.
 */
#include "platform/screen_metrics.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

ScreenMetrics MeasureScreen()
{
    ScreenMetrics metrics;
    // With no primary screen, available stays an invalid QSize, and callers must allow for that.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        metrics.available = screen->availableGeometry().size();
    const QStyle *style = QApplication::style();
    const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    // This is a bar with no entries, so it uses that bar's own size hint.
    const int menu = QMenuBar().sizeHint().height();
    metrics.chromeHeight = caption + frame + menu;
    return metrics;
}
