#pragma once

#include "browse/main_window.h"
#include "core/app_state.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "platform/screen_metrics.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"
#include "view/viewer_window.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A 1024 x 768 screen whatever the test machine has: a 726-pixel picture area under the chrome.
inline constexpr QSize kViewerScreen{1024, 768};
inline constexpr int kViewerChrome = 42;

// The viewer over its own state and settings folder, with the main window whose size check
// marks it moves, and the program's end replaced by a counter.
struct ViewerRig {
    ViewerRig() {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ApplyScreenMetrics(state, ScreenMetrics{kViewerScreen, kViewerChrome});
        LoadSettings(state);
        state.EndProgram = [this] { ++endCalls; };
        main = std::make_unique<Lumora_Pro01>(state, QString());
    }

    // Adds a picture file to the list; returns its path.
    QString add(const QString &name, const QByteArray &bytes) {
        const QString path = tree.write(name, bytes);
        state.FileList.append(path);
        return path;
    }

    // The same file n times over: a long list that costs one small file.
    void addRepeated(const QString &name, const QByteArray &bytes, int n) {
        const QString path = tree.write(name, bytes);
        for (int i = 0; i < n; ++i)
            state.FileList.append(path);
    }

    void open() {
        state.CurrentIndex = 1;
        state.ManualView = true;
        viewer =
            std::make_unique<Lumora_Pro07>(state, [this](int mode) { main->ShowSizeMode(mode); });
        viewer->resize(kViewerScreen);
        viewer->show();
        QVERIFY(QTest::qWaitForWindowActive(viewer.get()));
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sent without text: keyClick knows no text for keys such as 英数.
        QTest::sendKeyEvent(QTest::Click, viewer->windowHandle(), Qt::Key(key), QString(),
                            modifiers);
    }

    QByteArray settingsFile() const {
        QFile file(state.IniFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir config;
    TempTree tree;
    AppState state;
    int endCalls = 0;
    std::unique_ptr<Lumora_Pro01> main;
    std::unique_ptr<Lumora_Pro07> viewer;
};
