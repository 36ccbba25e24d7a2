/*
 * Answers modal windows from a QTimer started in the constructor, whose poll() runs every 5 ms,
 * including inside a modal exec() loop, and reads QApplication::activeModalWidget(). lastAnswered_
 * is a QPointer, so a window still closing on the next tick is not handled twice, and a destroyed
 * one clears it so a later window is seen as new. texts() keeps only the message text of each
 * recorded box.
 */
#include "gui/modal_answers.h"

#include <QAbstractButton>
#include <QApplication>

namespace {

constexpr int kPollMilliseconds = 5;

} // namespace

ModalAnswers::ModalAnswers() {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswers::poll);
    timer_.start(kPollMilliseconds);
}

QStringList ModalAnswers::texts() const {
    QStringList result;
    for (const Message &message : messages_)
        result.append(message.text);
    return result;
}

void ModalAnswers::poll() {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (box == lastAnswered_)
            return;
        lastAnswered_ = box;
        messages_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        // A box without an OK button is rejected instead, so its exec() still returns.
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        return;
    }
    if (modal != lastAnswered_ && answerOthers_) {
        lastAnswered_ = modal;
        answerOthers_(modal);
    }
}
