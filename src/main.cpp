#include "browse/main_window.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "platform/app_look.h"
#include "platform/empty_captions.h"
#include "platform/file_names.h"
#include "platform/qt_translations.h"
#include "platform/screen_metrics.h"

#include <QApplication>

namespace {

// The arguments joined by blanks (Qt's own options already taken out). Decoded as file names,
// so that a folder whose name is not UTF-8 stays reachable.
QString CommandLineText(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(DecodeFileName(QByteArray(argv[i])));
    return arguments.join(u' ');
}

// Start-up: measure the screen, load the settings, then show the main window.
int Main(QApplication &app, const QString &commandLine) {
    ApplyApplicationLook(app);
    InstallQtJapaneseTexts(app);
    KeepEmptyCaptionsEmpty(app);
    AppState state;
    ApplyScreenMetrics(state, MeasureScreen());
    LoadSettings(state);
    Lumora_Pro01 window(state, commandLine);
    window.showMaximized();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    return Main(app, CommandLineText(argc, argv));
}
