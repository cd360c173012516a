#include "tests/support/window/ProgramProcess.h"

#include "tests/support/window/Application.h"

namespace korvel::test {

QString RunToEnd(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool WindowNameBecomes(const QString& window, const QString& name, int timeoutMs) {
    return WaitUntil([&] { return RunToEnd("xdotool", {"getwindowname", window}) == name; }, timeoutMs);
}

void KillProgram(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(5000);
}

}  // namespace korvel::test
