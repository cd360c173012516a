#pragma once
// Helpers for driving the real window under the test display.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <string>

class QWidget;

namespace korvel {
class PageView;
class TForm1;
}

namespace korvel::test {

// The one application object of the test process (created on first use).
void EnsureApplication();
// Handles events until pred holds or timeoutMs has passed; returns pred's last value.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 10000);
void Pump(int ms);
// Runs xdotool with args and waits for it, handling events meanwhile.
void Xdotool(const QStringList& args);
// Real mouse click at a global position.
void ClickAt(QPoint global);
// Real key press of an xdotool key name ("Escape", "ctrl+r") into the window.
void PressKey(korvel::TForm1& form, const QString& keys);

// Waits until the view has painted everything flushed so far.
bool WaitShown(korvel::PageView& view, int timeoutMs = 10000);
// A value computed in the view's frame: body of a function of (doc, win).
QVariant InFrame(korvel::PageView& view, const QString& body);
// The page's plain text as the view shows it.
QString ViewText(korvel::PageView& view);
// Global position of the centre of the first link in the view whose text contains
// text (anchors with or without href); null when there is none.
QPoint LinkCentre(korvel::PageView& view, const QString& text);

// The screen's pixels of a widget's window area, saved as $KORVEL_SCREENSHOTS/name.png
// (or the build folder's screenshots/).
QImage Screenshot(QWidget& widget, const QString& name);

// Answers the next modal dialog (message box, file dialog, input dialog) that opens
// with answer; the dialog is passed to it while it is showing.
void AnswerNextDialog(std::function<void(QWidget* dialog)> answer);
// Drops the answers that no dialog has taken (at the end of a test).
void CancelDialogAnswers();

// Text as CP1251 bytes shown in Qt (the texts of the quests' code page).
QString FromCp1251(const std::string& bytes);

}  // namespace korvel::test
