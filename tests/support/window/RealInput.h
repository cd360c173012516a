#pragma once
// Real X input under the test display, through xdotool. Each call returns before the
// application has handled the events it caused, so a signal they lead to comes later.
#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace korvel::test {

// Runs xdotool with args and waits for it; a failure is a test failure.
bool Xdotool(const QStringList& args);
// Moves the pointer to a global position and clicks a button (1 left, 3 right) `count`
// times in quick succession.
void ClickAt(QPoint global, int button = 1, int count = 1);
// The same at a point of the widget.
void ClickAt(QWidget* widget, QPoint point, int button = 1, int count = 1);
// Presses the left button at one point of the widget and releases it at another.
void DragAt(QWidget* widget, QPoint from, QPoint to);
// Activates the window and presses an xdotool key name ("Escape", "ctrl+r") into it.
void PressKey(QWidget& window, const QString& keys);
// Gives the widget's window the X keyboard focus and types text into it.
void TypeInto(QWidget* widget, const QString& text);
// The X window id of a visible window of the process pid whose name matches name (for
// a program the test started), once there is one; empty when none comes in timeoutMs.
QString ProgramWindow(qint64 pid, const QString& name, int timeoutMs = 20000);

}  // namespace korvel::test
