#pragma once
// Answering the modal dialogs that the window opens while a test drives it.
#include <functional>

class QWidget;

namespace korvel::test {

// Answers the next modal dialog (message box, file dialog, input dialog) that opens
// with answer; the dialog is passed to it while it is showing.
void AnswerNextDialog(std::function<void(QWidget* dialog)> answer);
// Drops the answers that no dialog has taken (at the end of a test).
void CancelDialogAnswers();

}  // namespace korvel::test
