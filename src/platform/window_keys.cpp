/*
 * Filters every object's events in the application and passes key presses aimed at widgets of one
 * window to its handler, which may consume them. The filter is installed for the object's
 * lifetime, and the window owns the object as its QObject parent.
 */
#include "platform/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

WindowKeys::WindowKeys(QWidget *window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() {
    qApp->removeEventFilter(this);
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != window_)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim Alt so that no menu mnemonic or shortcut takes it first.
        if (keyEvent->key() == Qt::Key_Alt)
            event->accept();
        // Returning false lets Alt go on to arrive as a key press, which reaches the handler
        // above.
        return false;
    }
    return handler_(keyEvent);
}
