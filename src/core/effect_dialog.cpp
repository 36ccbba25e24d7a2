#include "core/effect_dialog.h"

#include "core/window_effects.h"

#include <QCursor>
#include <QPointer>

EffectDialog::EffectDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), openingPoint_(QCursor::pos()) {}

void EffectDialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        closing_ = false;
        OpenWindowEffect(this, openingPoint_);
    }
    QDialog::setVisible(visible);
}

void EffectDialog::done(int result) {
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
