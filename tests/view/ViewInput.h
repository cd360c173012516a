#pragma once
// Real X input under the test display, through xdotool.
#include <QPoint>
#include <QString>

class QWidget;

namespace korvel::test {

// Moves the pointer to a point of the widget and clicks a button (1 left, 3 right)
// `count` times in quick succession.
void ClickAt(QWidget* widget, QPoint point, int button = 1, int count = 1);
// Presses the left button at one point of the widget and releases it at another.
void DragAt(QWidget* widget, QPoint from, QPoint to);
// Gives the widget's window the X keyboard focus and types text into it.
void TypeInto(QWidget* widget, const QString& text);

}  // namespace korvel::test
