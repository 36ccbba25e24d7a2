/*
 * Runs a frame callback at a fixed timer pace inside a nested event loop, ending the loop early
 * when a guarding object is destroyed.
 */
#include "core/paced_frames.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

bool RunPacedFrames(int frameCount, QObject *guard, const std::function<void(int)> &frame) {
    QPointer<QObject> alive(guard);
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    int shown = 0;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        // The guard can go while frames run; its destroyed connection quits the loop, and this
        // check stops a tick still queued from calling frame.
        if (!alive) {
            loop.quit();
            return;
        }
        frame(++shown);
        if (shown >= frameCount)
            loop.quit();
    });
    if (guard)
        QObject::connect(guard, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (frameCount <= 0)
        return bool(alive);
    ticker.start(kFrameIntervalMs);
    frame(++shown); // the first frame at once, the others paced
    if (shown < frameCount && alive)
        loop.exec();
    return bool(alive) && shown >= frameCount;
}
