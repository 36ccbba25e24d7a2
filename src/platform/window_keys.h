#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// Hands every key press aimed at a window or any of its children to that window's key handler
// before the focused control sees it, Tab included. The handler returns true when it used the key.
class WindowKeys : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent *)>;
    WindowKeys(QWidget *window, Handler handler);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    Handler handler_;
};
