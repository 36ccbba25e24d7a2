#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

// Answers the modal windows a test's action opens, so that the action's exec() returns: every
// message box is recorded and closed with its OK button; any other modal window is handed once to
// the answer given for it. Polls the active modal window while the object lives.
class ModalAnswers : public QObject {
public:
    struct Message {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };

    ModalAnswers();

    // Called once for each new modal window that is not a message box.
    void answerOthers(std::function<void(QWidget *)> answer) { answerOthers_ = std::move(answer); }

    const QList<Message> &messages() const { return messages_; }
    QStringList texts() const;
    void clear() { messages_.clear(); }

private:
    void poll();

    QTimer timer_;
    QList<Message> messages_;
    QPointer<QWidget> lastAnswered_;
    std::function<void(QWidget *)> answerOthers_;
};
