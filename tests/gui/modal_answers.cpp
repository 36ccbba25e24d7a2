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
        if (alreadyAnswered(box))
            return;
        messages_.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        return;
    }
    if (answerOthers_ && !alreadyAnswered(modal)) {
        // Answered from its own event, so that this poll goes on (a timer does not fire again
        // while its own slot runs) and can close the message boxes the answer opens.
        QTimer::singleShot(0, modal, [this, modal] { answerOthers_(modal); });
    }
}

bool ModalAnswers::alreadyAnswered(QWidget *modal) {
    answered_.removeAll(nullptr);
    if (answered_.contains(modal))
        return true;
    answered_.append(modal);
    return false;
}
