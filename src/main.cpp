#include "browse/main_window.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "platform/app_look.h"
#include "platform/screen_metrics.h"

#include <QApplication>

namespace {

// Start-up: measure the screen, load the settings, then show the main window.
int Main(QApplication &app)
{
    ApplyApplicationLook(app);
    AppState state;
    ApplyScreenMetrics(state, MeasureScreen());
    LoadSettings(state);
    const QString commandLine = app.arguments().mid(1).join(u' ');
    Lumora_Pro01 window(state, commandLine);
    window.showMaximized();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return Main(app);
}
