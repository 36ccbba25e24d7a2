#include "browse/main_window.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "platform/app_look.h"
#include "platform/command_line.h"
#include "platform/empty_captions.h"
#include "platform/qt_translations.h"
#include "platform/screen_measure.h"

#include <QApplication>

namespace {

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
    // Read before QApplication, which needs a display (and then takes out Qt's own options).
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Action::Run)
        return AnswerCommandLine(commandLine);
    int qtArgc = commandLine.qtArgumentCount;
    QApplication app(qtArgc, argv);
    return Main(app, commandLine.folder);
}
