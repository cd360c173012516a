// A save opened as the desktop opens it: the real program started with the desktop
// entry's own command, on a save in a folder not played from before. It asks first; No
// plays the save in the sandbox (the title says so, and the program the quest starts
// is refused), Yes plays it trusted and the next open from that folder asks nothing.
// --trust asks nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/support/window/Application.h"
#include "tests/support/window/ProgramProcess.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/Screenshots.h"

namespace korvel::test {
namespace {

class TrustProcess : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        namespace fs = std::filesystem;
        CopyProgram(program_.path());
        for (const char* name : {"trap.pua", "trap.sav"})
            fs::copy_file(fs::path(KORVEL_SOURCE_DIR "/tests/gui/quests") / name, far_.path().toStdString() + "/" + name);
    }
    void TearDown() override { Kill(); }

    QString Save() const { return far_.path() + "/trap.sav"; }
    QString Marker() const { return far_.path() + "/ran"; }

    // The desktop entry's command for the save, with the copy of the program for
    // "KorvelGUI"; extra options go before the file.
    QStringList DesktopCommand(const QStringList& extra = {}) const {
        QFile entry(KORVEL_SOURCE_DIR "/desktop/korvel.desktop");
        EXPECT_TRUE(entry.open(QIODevice::ReadOnly));
        QString exec;
        for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
            if (line.startsWith("Exec=")) exec = line.mid(5);
        QStringList words = exec.split(' ', Qt::SkipEmptyParts);
        EXPECT_FALSE(words.isEmpty());
        EXPECT_EQ(words.value(0), "KorvelGUI");
        EXPECT_EQ(words.count("%f"), 1) << exec.toStdString();
        words[0] = program_.path() + "/KorvelGUI";
        const qsizetype file = words.indexOf("%f");
        words[file] = Save();
        for (const QString& option : extra) words.insert(file, option);
        return words;
    }
    void Start(const QStringList& command) {
        // The game a run before left would be offered first: not what these tests ask.
        QDir(program_.path() + "/journals").removeRecursively();
        process_.setWorkingDirectory(program_.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LC_ALL", "C.UTF-8");  // the program's words in English
        process_.setProcessEnvironment(environment);
        process_.start(command[0], command.mid(1));
        ASSERT_TRUE(process_.waitForStarted(5000));
    }
    void Kill() { KillProgram(process_); }
    void Shot(const QString& window, const QString& name) {
        const QString shot = ScreenshotPath(name);
        RunToEnd("import", {"-window", window, shot});
        EXPECT_FALSE(QImage(shot).isNull());
    }
    // The program's question, answered with keys: Enter takes its default (No); Yes is
    // the button before it.
    void Answer(const QStringList& keys, const QString& shot = {}) {
        const QString box = ProgramWindow(process_.processId(), "^Korvel$");
        ASSERT_FALSE(box.isEmpty()) << "no question was asked";
        Pump(300);
        if (!shot.isEmpty()) Shot(box, shot);
        RunToEnd("xdotool", {"windowactivate", "--sync", box});
        RunToEnd("xdotool", QStringList{"key", "--clearmodifiers"} + keys);
    }
    // The game's window once the save is restored (no question in the way), with its
    // link followed: the quest tries to start a program.
    QString PlayAndTry(const QString& mark) {
        const QString window = ProgramWindow(process_.processId(), "^restored");
        EXPECT_FALSE(window.isEmpty()) << process_.readAllStandardError().toStdString();
        if (window.isEmpty()) return window;
        EXPECT_TRUE(WindowNameBecomes(window, "restored" + mark));
        Pump(1000);  // the first frame
        RunToEnd("xdotool", {"mousemove", "--window", window, "30", "12", "click", "1"});
        EXPECT_TRUE(WindowNameBecomes(window, "tried" + mark)) << RunToEnd("xdotool", {"getwindowname", window}).toStdString();
        return window;
    }
    bool Ran() const { return QFile::exists(Marker()); }

    QTemporaryDir program_;
    QTemporaryDir far_;
    QProcess process_;
};

TEST_F(TrustProcess, saveFromTheDesktopInANewFolder_asksAndNoPlaysItInTheSandbox) {
    Start(DesktopCommand());
    Answer({"Return"}, "trust-box-desktop");
    const QString window = PlayAndTry(" [sandbox]");
    Shot(window, "trust-desktop-sandboxed");
    EXPECT_FALSE(Ran()) << "the sandbox let the quest start a program";
    Kill();
    // No trusts nothing: the next open asks again.
    Start(DesktopCommand());
    Answer({"Return"});
    PlayAndTry(" [sandbox]");
}

TEST_F(TrustProcess, saveFromTheDesktopTrustedWithYes_playsTrustedAndTheNextOpenThereAsksNothing) {
    Start(DesktopCommand());
    Answer({"shift+Tab", "space"});
    PlayAndTry("");
    EXPECT_TRUE(Ran());
    Kill();
    QFile::remove(Marker());
    Start(DesktopCommand());
    const QString window = PlayAndTry("");
    Shot(window, "trust-desktop-trusted-again");
    EXPECT_TRUE(Ran());
}

TEST_F(TrustProcess, withTrust_nothingIsAskedAndWithSandboxTooTheSandboxWins) {
    Start(DesktopCommand({"--trust"}));
    PlayAndTry("");
    EXPECT_TRUE(Ran());
    Kill();
    QFile::remove(Marker());
    Start(DesktopCommand({"--trust", "--sandbox"}));
    PlayAndTry(" [sandbox]");
    EXPECT_FALSE(Ran());
}

}  // namespace
}  // namespace korvel::test
