#pragma once
// A program a window test started, seen from outside: its X windows' names, the tools
// run on them, and its end.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace korvel::test {

// Runs program to its end (10 seconds at most); its standard output, trimmed.
QString RunToEnd(const QString& program, const QStringList& args);
// Whether the name of the X window becomes name within timeoutMs.
bool WindowNameBecomes(const QString& window, const QString& name, int timeoutMs = 10000);
// Ends a program the test started at once (SIGKILL: nothing of its own runs).
void KillProgram(QProcess& process);

}  // namespace korvel::test
