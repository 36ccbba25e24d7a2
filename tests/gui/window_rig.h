#pragma once

#include "core/app_state.h"
#include "core/settings.h"
#include "core/usable_area.h"
#include "platform/screen_metrics.h"
#include "support/config_home.h"
#include "support/file_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/temp_tree.h"

#include <QStringList>

// The screen every window test lays its windows out for, whatever the test machine has.
inline constexpr QSize kRigScreen{1024, 768};
inline constexpr int kRigChrome = 42;

// What every window test stands on: its own settings folder (the variable comes back afterwards),
// the shared state measured for kRigScreen with settings at their defaults, the program's end
// replaced by a counter, and a folder for the pictures it makes.
struct WindowRig {
    explicit WindowRig(int chromeHeight = kRigChrome) {
        ApplyScreenMetrics(state, ScreenMetrics{kRigScreen, chromeHeight});
        LoadSettings(state);
        state.EndProgram = [this] { ++endCalls; };
    }

    // Writes a picture file into the folder and appends it to FileList; returns its path.
    QString add(const QString &name, const QByteArray &bytes) {
        const QString path = folder.write(name, bytes);
        state.FileList.append(path);
        return path;
    }

    // The same file n times over: a long list that costs one small file.
    void addRepeated(const QString &name, const QByteArray &bytes, int n) {
        const QString path = folder.write(name, bytes);
        for (int i = 0; i < n; ++i)
            state.FileList.append(path);
    }

    // Writes count pictures named 001.jpg ... into the folder; returns their paths.
    QStringList makePictures(int count, QSize size = QSize(40, 30)) {
        QStringList paths;
        const QByteArray jpeg = MakeQtJpeg(size, Qt::darkCyan);
        for (int i = 1; i <= count; ++i)
            paths << folder.write(QStringLiteral("%1.jpg").arg(i, 3, 10, QChar(u'0')), jpeg);
        return paths;
    }

    static void fill(PictureList &list, const QStringList &paths) {
        list.clear();
        for (const QString &path : paths)
            list.append(path);
    }

    QByteArray settingsFile() const { return FileBytes(state.IniFile); }

    ScopedConfigHome home;
    AppState state;
    TempTree folder;
    int endCalls = 0;
};
