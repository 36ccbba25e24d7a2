#pragma once

#include "view/current_picture.h"

#include <QDialog>
#include <QImage>
#include <memory>

class PictureAhead;
class PictureSurface;
class QKeyEvent;
class QTimer;
struct AppState;

// The full-screen window (Lumora_Pro10): one picture from CurrentPath, or the automatic slide
// show of the active list from CurrentIndex every Interval milliseconds, round and round. No
// frame, caption or menu; a click anywhere closes it; every key but Alt is ignored.
//
//   +--------------------------------------------------------------+
//   |                                                              |
//   |            Pic_F (centred on the whole screen)              |
//   |                                                              |
//   +--------------------------------------------------------------+
class Lumora_Pro10 : public QDialog {
    Q_OBJECT

public:
    // screen is the rectangle the window covers; empty: the screen of parent (or the primary one).
    explicit Lumora_Pro10(AppState &state, QWidget *parent = nullptr, QRect screen = {});
    ~Lumora_Pro10() override;

    // Opens the window modally as AutoShow says; returns when it closed.
    static void run(AppState &state, QWidget *parent);

    PictureSurface *Pic_F = nullptr;
    QTimer *Timer1 = nullptr;

    void DrawCurrentPicture();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // The show stops stepping once it leaves the screen, however it was closed.
    void hideEvent(QHideEvent *event) override;

private:
    void Form_Load(QRect screen);
    void Timer1_Timer();
    void prefetchNext();
    // The whole screen, on this window's screen.
    PictureArea shownArea() const;
    bool Form_KeyDown(QKeyEvent *event);

    AppState &state_;
    std::unique_ptr<PictureAhead> pictures_;
    QImage Pic_A; // the picture as loaded
    bool pressedOnBackground_ = false;
};
