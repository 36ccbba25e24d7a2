#pragma once

#include "view/fullscreen_show.h"
#include "view/picture_surface.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// Watches for the full-screen window, notes what it shows and clicks it away, so that a test
// can click a thumbnail whose window would otherwise wait for a person.
class FullScreenCloser : public QObject {
public:
    FullScreenCloser() {
        connect(&timer_, &QTimer::timeout, this, &FullScreenCloser::Check);
        timer_.start(10);
    }

    int shown = 0;
    QRect windowGeometry; // of the last one
    QSize pictureSize;

private:
    void Check() {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *show = qobject_cast<Lumora_Pro10 *>(window);
            if (!show || !show->isVisible())
                continue;
            ++shown;
            windowGeometry = show->geometry();
            pictureSize = show->Pic_F->size();
            QTest::mouseClick(show->Pic_F, Qt::LeftButton);
        }
    }

    QTimer timer_;
};
