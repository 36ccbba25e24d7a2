#include "core/effect_dialog.h"

#include "core/window_effects.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>

namespace {

// Swallows the user's keys and clicks while it lives: a dialog still growing on screen cannot
// take them yet, and the window under it must not act on them meanwhile.
class InputHold : public QObject {
public:
    InputHold() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

EffectDialog::EffectDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), openingPoint_(QCursor::pos()) {}

void EffectDialog::setVisible(bool visible) {
    if (visible && !isVisible() && !opening_) {
        closing_ = false;
        opening_ = true;
        closedWhileOpening_.reset();
        const QPointer<EffectDialog> self(this);
        {
            const InputHold hold;
            OpenWindowEffect(this, openingPoint_);
        }
        if (!self)
            return;
        opening_ = false;
        // exec() waits for a close once the dialog is shown, so a close that came while the
        // outline grew is made again from there instead of being lost.
        if (closedWhileOpening_)
            QMetaObject::invokeMethod(
                this, [this, result = *closedWhileOpening_] { done(result); },
                Qt::QueuedConnection);
    }
    QDialog::setVisible(visible);
}

void EffectDialog::done(int result) {
    if (opening_) {
        closedWhileOpening_ = result;
        return;
    }
    if (closing_)
        return;
    if (isVisible()) {
        // Input is held off while the outline shrinks, so no second close can start meanwhile.
        closing_ = true;
        const QPointer<EffectDialog> self(this);
        setEnabled(false);
        CloseWindowEffect(this, openingPoint_);
        if (!self)
            return;
        setEnabled(true);
        closing_ = false;
    }
    QDialog::done(result);
}
