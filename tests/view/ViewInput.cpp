/*
 * Sends pointer and keyboard input by running xdotool once per step, each call blocking until the
 * process exits. Widget points are mapped to global coordinates first, and the waits between steps
 * let Qt handle the events so far. A failed call fails the test, but later steps still run.
 */
#include "tests/view/ViewInput.h"

#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace korvel::test {

namespace {

void Xdotool(const QStringList& args)
{
    // Separate calls: chained moves in one call are coalesced.
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
}

}  // namespace

void ClickAt(QWidget* widget, QPoint point, int button, int count)
{
    const QPoint global = widget->mapToGlobal(point);
    Xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
    QTest::qWait(50);
    Xdotool({"click", "--repeat", QString::number(count), "--delay", "80", QString::number(button)});
}

void DragAt(QWidget* widget, QPoint from, QPoint to)
{
    const QPoint a = widget->mapToGlobal(from), b = widget->mapToGlobal(to);
    Xdotool({"mousemove", "--sync", QString::number(a.x()), QString::number(a.y())});
    Xdotool({"mousedown", "1"});
    QTest::qWait(50);
    // Moves in two steps with the button held: from (100, 50) to (200, 90) it passes (150, 50).
    Xdotool({"mousemove", "--sync", QString::number((a.x() + b.x()) / 2), QString::number(a.y())});
    Xdotool({"mousemove", "--sync", QString::number(b.x()), QString::number(b.y())});
    QTest::qWait(50);
    Xdotool({"mouseup", "1"});
}

void TypeInto(QWidget* widget, const QString& text)
{
    const QString window = QString::number(widget->window()->winId());
    // Focus comes first because the type command names no window and goes wherever the focus is.
    Xdotool({"windowfocus", "--sync", window});
    QTest::qWait(100);
    Xdotool({"type", "--delay", "30", text});
}

}  // namespace korvel::test
