/*
 * Turns left-button presses and releases into pressed() and clicked() signals and passes other
 * buttons to QLabel. ChoicePicture builds on this to show the picture that matches its on state.
 */
#include "settings/click_label.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void ClickLabel::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Accepting the press makes the release come back to this label.
    event->accept(); // so that the release comes back here
    Q_EMIT pressed();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // clicked() fires only when the release falls inside the label, so dragging off before letting
    // go cancels the click.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

ChoicePicture::ChoicePicture(const std::array<QPixmap, 2> &pictures, QWidget *parent)
    : ClickLabel(QString(), parent), pictures_(pictures) {
    setPixmap(pictures_[0]);
    // The widget takes the off picture's size.
    setFixedSize(pictures_[0].size());
}

void ChoicePicture::setOn(bool on) {
    on_ = on;
    setPixmap(pictures_[on ? 1 : 0]);
}
