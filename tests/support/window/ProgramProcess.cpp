/*
 * Gives a test its own copy of the built program and handles outside processes by blocking until
 * they end or a time limit passes.
 */
#include "tests/support/window/ProgramProcess.h"

#include <filesystem>

#include "tests/support/window/Application.h"

namespace korvel::test {

void CopyProgram(const QString& folder) {
    namespace fs = std::filesystem;
    const fs::path app = KORVEL_BINARY_DIR "/app", to = folder.toStdString();
    fs::create_directories(to);
    // Without an overwrite option this throws when the target exists, so each call needs a folder
    // that holds no KorvelGUI yet.
    fs::copy_file(app / "KorvelGUI", to / "KorvelGUI");
    for (const char* name : {"intro", "modules"}) fs::copy(app / name, to / name, fs::copy_options::recursive);
}

QString RunToEnd(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    // A failed start or a timeout is not reported: the caller gets whatever output has arrived,
    // perhaps an empty string.
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool WindowNameBecomes(const QString& window, const QString& name, int timeoutMs) {
    // The output is trimmed, so a name with spaces at either end never matches.
    return WaitUntil([&] { return RunToEnd("xdotool", {"getwindowname", window}) == name; }, timeoutMs);
}

void KillProgram(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    // kill() returns at once; the wait lets the process be gone before the test goes on.
    process.waitForFinished(5000);
}

}  // namespace korvel::test
