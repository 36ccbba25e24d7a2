#pragma once

#include "view/fullscreen_show.h"
#include "view/picture_surface.h"
#include "view/viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

// Watches for the viewer windows, notes what they show and closes them the way a person would
// (a click on the full-screen picture, 戻る in the viewer), so that a test can run a command
// whose modal window would otherwise wait for a person.
class ViewerCloser : public QObject {
public:
    ViewerCloser() {
        connect(&timer_, &QTimer::timeout, this, &ViewerCloser::check);
        timer_.start(10);
    }

    int fullScreenShown = 0;
    int viewerShown = 0;
    bool lastAutoShow = false; // of the last full-screen window
    QSize pictureSize;         // of the last window

private:
    void check() {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (auto *show = qobject_cast<Lumora_Pro10 *>(window)) {
                ++fullScreenShown;
                lastAutoShow = show->Timer1->isActive();
                pictureSize = show->Pic_F->size();
                QTest::mouseClick(show->Pic_F, Qt::LeftButton);
            } else if (auto *viewer = qobject_cast<Lumora_Pro07 *>(window)) {
                ++viewerShown;
                pictureSize = viewer->Pic_F->size();
                viewer->m_back->trigger();
            }
        }
    }

    QTimer timer_;
};
