#pragma once

#include "core/progress_bar_drawing.h"

#include <QWidget>

struct AppState;

// The thin bar above everything that shows how far a drawing pass has come.
//
//   +------------------------------------------+
//   | Pic_Bar: navy ########  37%              |   15 px high, no frame
//   +------------------------------------------+
//
// A pass of more than one picture makes one, calls StepProgress() before each picture and
// deletes it at its end (a pass of one picture makes none). A grid's bar takes the keys: Esc in
// it stops the running grid pass after its current picture (DrawState and SubDrawState := 2);
// Alt ends the program. The viewer's bar never takes the focus; the viewer keeps its keys.
// StepProgress only records the newest percentage; the bar is painted when events run between
// pictures, so it never slows a pass.
class Lumora_Pro09 : public QWidget {
    Q_OBJECT

public:
    // owner is the window whose pass this is: the bar stays with it, above everything, and is
    // not blocked while owner is modal.
    Lumora_Pro09(AppState &state, QWidget *owner, const ProgressBarAnchor &anchor);
    ~Lumora_Pro09() override;

    // The anchor of a grid's bar: over the right half of gridWindow's menu bar.
    static ProgressBarAnchor gridAnchor(QWidget *gridWindow);

    // Places the bar and shows it; a grid's bar becomes the active window.
    void showBar();
    // Advances LoadFraction by one picture of LoadTotal and shows its percentage.
    void StepProgress();

    QWidget *Pic_Bar = nullptr;
    QString shownText() const { return text_; }

private:
    bool Form_KeyDown(class QKeyEvent *event);
    void paintBar(QPainter &painter) const;

    friend class ProgressBox;
    AppState &state_;
    QWidget *owner_;
    ProgressBarAnchor anchor_;
    float fraction_ = 0;
    QString text_;
};
