/*
 * Answers modal dialogs from a repeating timer, because the code that opens such a dialog does not
 * return until it closes, while timers still fire.
 */
#include "tests/support/window/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace korvel::test {

namespace {
// A guarded pointer turns null once its timer is gone, so cancelling deletes just those still
// waiting.
QList<QPointer<QTimer>>& Answerers() {
    static QList<QPointer<QTimer>> answerers;
    return answerers;
}
}  // namespace

void CancelDialogAnswers() {
    for (const QPointer<QTimer>& poll : Answerers()) delete poll.data();
    Answerers().clear();
}

void AnswerNextDialog(std::function<void(QWidget* dialog)> answer) {
    auto* poll = new QTimer(qApp);
    Answerers().append(poll);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, started, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->isVisible()) {
            // Stopped first: answer may handle events, and another tick would then answer twice.
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        } else if (started->elapsed() > 15000) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(30);
}

}  // namespace korvel::test
