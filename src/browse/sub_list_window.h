#pragma once

#include <QDialog>

class QAction;
class QKeyEvent;
class QMenuBar;
class ThumbnailGrid;
struct AppState;

// The sub-list window: the pictures of one folder picked from the top pictures (SubFileList),
// in a grid of its own cell size, shown modally over the main window.
//
//   +--------------------------------------------------------------+
//   | 戻る(&F)                                                     |
//   +--------------------------------------------------------------+
//   |  Pic_b1 (viewport, 5 px from the left)                   |V |
//   |    Pic_b2 (grid canvas)                                  |S |
//   +--------------------------------------------------------------+
//
// It draws its first page when it is first shown. "戻る(&F)" is disabled while a page is
// drawn; closing the window while a page is drawn stops the drawing.
class Lumora_Pro06 : public QDialog {
    Q_OBJECT

public:
    Lumora_Pro06(AppState &state, QWidget *parent);
    ~Lumora_Pro06() override;

    QMenuBar *menuBar = nullptr;
    QAction *m_End = nullptr;
    ThumbnailGrid *Pic_b1 = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    bool Form_KeyDown(QKeyEvent *event);
    void Display_Click();
    void updateActions();

    AppState &state_;
    bool PendingFirstDraw = false;
};
