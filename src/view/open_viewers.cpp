/*
 * Opens the viewers from the browsing windows with the opener's top-level window as parent. For
 * the manual viewer it looks up the main window, first the opener's own window and then any
 * top-level one. It passes Lumora_Pro07 a callback that forwards each size mode to that window.
 */
#include "view/open_viewers.h"

#include "browse/main_window.h"
#include "view/fullscreen_show.h"
#include "view/viewer_window.h"

#include <QApplication>
#include <QPointer>

namespace {

// The main window, whose size menu the viewer's size modes move too.
Lumora_Pro01 *MainWindowOf(QWidget *opener) {
    if (auto *main = qobject_cast<Lumora_Pro01 *>(opener ? opener->window() : nullptr))
        return main;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *main = qobject_cast<Lumora_Pro01 *>(window))
            return main;
    }
    return nullptr;
}

} // namespace

void OpenFullScreen(AppState &state, QWidget *opener) {
    Lumora_Pro10::Run(state, opener ? opener->window() : nullptr);
}

void OpenManualViewer(AppState &state, QWidget *opener) {
    // Held by QPointer, so the callback does nothing once the main window is destroyed while the
    // viewer is open.
    QPointer<Lumora_Pro01> main = MainWindowOf(opener);
    Lumora_Pro07::Run(
        state,
        [main](int saidai) {
            if (main)
                main->ShowSizeMode(saidai);
        },
        opener ? opener->window() : nullptr);
}
