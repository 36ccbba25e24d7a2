#include "platform/screen_measure.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace {

// An empty menu bar asks for no height at all; one Japanese entry in the application font gives
// the height the main window's menu bar will have.
int MenuBarHeight() {
    QMenuBar bar;
    bar.addMenu(QStringLiteral("設定(&A)"));
    return bar.sizeHint().height();
}

} // namespace

ScreenMetrics MeasureScreen() {
    ScreenMetrics metrics;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        metrics.available = screen->availableGeometry().size();
    const QStyle *style = QApplication::style();
    const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    metrics.chromeHeight = caption + frame + MenuBarHeight();
    return metrics;
}
