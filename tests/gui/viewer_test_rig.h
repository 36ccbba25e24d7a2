#pragma once

#include "browse/main_window.h"
#include "view/viewer_window.h"
#include "window_rig.h"

#include <QTest>
#include <memory>

// The rig's screen: a 726-pixel picture area under the chrome.
inline constexpr QSize kViewerScreen = kRigScreen;

// The viewer over its own state and settings folder, with the main window whose size check
// marks it moves, and the program's end replaced by a counter.
struct ViewerRig : WindowRig {
    ViewerRig() { main = std::make_unique<Lumora_Pro01>(state, QString()); }

    void open() {
        state.CurrentIndex = 1;
        state.ManualView = true;
        viewer =
            std::make_unique<Lumora_Pro07>(state, [this](int mode) { main->showSizeMode(mode); });
        viewer->resize(kViewerScreen);
        viewer->show();
        QVERIFY(QTest::qWaitForWindowActive(viewer.get()));
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sent without text: keyClick knows no text for keys such as 英数.
        QTest::sendKeyEvent(QTest::Click, viewer->windowHandle(), Qt::Key(key), QString(),
                            modifiers);
    }

    std::unique_ptr<Lumora_Pro01> main;
    std::unique_ptr<Lumora_Pro07> viewer;
};
