#pragma once

#include <QLabel>
#include <QPixmap>
#include <array>

// A label that answers the mouse: pressed() when the left button goes down on it, clicked()
// when it comes up again over it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(const QString &text, QWidget *parent = nullptr);

Q_SIGNALS:
    void pressed();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// An option or a tick box drawn as one of two pictures: pictures[0] when off, [1] when on.
class ChoicePicture : public ClickLabel {
    Q_OBJECT

public:
    ChoicePicture(const std::array<QPixmap, 2> &pictures, QWidget *parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on);

private:
    std::array<QPixmap, 2> pictures_;
    bool on_ = false;
};
