#pragma once
// A program a window test started, seen from outside: its X windows' names, the tools
// run on them, and its end.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace korvel::test {

// A copy of the built program into folder (made if need be): KorvelGUI with the intro
// page and the modules beside it, so a started program keeps its state there.
void CopyProgram(const QString& folder);
// Runs program to its end (10 seconds at most); its standard output, trimmed.
QString RunToEnd(const QString& program, const QStringList& args);
// Whether the name of the X window becomes name within timeoutMs.
bool WindowNameBecomes(const QString& window, const QString& name, int timeoutMs = 10000);
// Ends a program the test started at once (SIGKILL: nothing of its own runs).
void KillProgram(QProcess& process);

}  // namespace korvel::test
