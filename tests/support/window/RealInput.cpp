#include "tests/support/window/RealInput.h"

#include <QCursor>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include "tests/support/window/Application.h"

namespace korvel::test {

bool Xdotool(const QStringList& args) {
    // Not handling events meanwhile: xdotool waits on the X server alone, and a test that
    // waits for a signal after the input must not miss it.
    QProcess process;
    process.start("xdotool", args);
    const bool ok = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    EXPECT_TRUE(ok) << "xdotool " << args.join(' ').toStdString() << ": "
                    << process.readAllStandardError().toStdString();
    return ok;
}

namespace {

QString Number(int n) { return QString::number(n); }

// Separate calls: chained moves in one call are coalesced. xdotool's --sync waits for
// the pointer to move, forever when it is there already.
void MovePointer(QPoint global) {
    if (QCursor::pos() == global) return;
    Xdotool({"mousemove", "--sync", Number(global.x()), Number(global.y())});
}

}  // namespace

void ClickAt(QPoint global, int button, int count) {
    MovePointer(global);
    Pump(50);
    Xdotool({"click", "--repeat", Number(count), "--delay", "80", Number(button)});
}

void ClickAt(QWidget* widget, QPoint point, int button, int count) {
    ClickAt(widget->mapToGlobal(point), button, count);
}

void DragAt(QWidget* widget, QPoint from, QPoint to) {
    const QPoint a = widget->mapToGlobal(from), b = widget->mapToGlobal(to);
    MovePointer(a);
    Xdotool({"mousedown", "1"});
    Pump(50);
    MovePointer(QPoint((a.x() + b.x()) / 2, a.y()));
    MovePointer(b);
    Pump(50);
    Xdotool({"mouseup", "1"});
}

void PressKey(QWidget& window, const QString& keys) {
    window.activateWindow();
    WaitUntil([&] { return window.isActiveWindow(); }, 2000);
    Xdotool({"key", "--clearmodifiers", keys});
}

void TypeInto(QWidget* widget, const QString& text) {
    Xdotool({"windowfocus", "--sync", QString::number(widget->window()->winId())});
    Pump(100);
    Xdotool({"type", "--delay", "30", text});
}

QString ProgramWindow(qint64 pid, const QString& name, int timeoutMs) {
    QString id;
    WaitUntil([&] {
        QProcess search;
        search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", name});
        search.waitForFinished(3000);
        id = QString::fromUtf8(search.readAllStandardOutput()).split('\n').value(0).trimmed();
        return !id.isEmpty();
    }, timeoutMs);
    return id;
}

}  // namespace korvel::test
