// The autosave of the real program: killed in the middle of a game, the next start
// offers to go on and shows where the player was; a journal that cannot be replayed
// offers a new game and is kept aside.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/window/Application.h"
#include "tests/support/window/ProgramProcess.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/Screenshots.h"

namespace korvel::test {
namespace {

// Runs a copy of the real program in a temporary folder, plays the steps quest with xdotool
// clicks, kills the process and starts it again over the journal left on disk. The window caption
// carries the move count, so the tests read the game's state from it. Each second start must
// answer the question box before looking for the quest window. One test expects the game to go on,
// the other damages the journal first and expects a new game.
class AutosaveProcess : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        CopyProgram(folder_.path());
        ASSERT_TRUE(QFile::copy(KORVEL_SOURCE_DIR "/tests/gui/quests/steps.pua", Path("steps.pua")));
    }
    // Runs after a failed ASSERT too, so no program outlives its test or the folder it works in.
    void TearDown() override { Kill(); }

    QString Path(const QString& name) const { return folder_.path() + "/" + name; }
    QString Start(const QStringList& extra = {}) {
        process_.setWorkingDirectory(folder_.path());
        process_.start(Path("KorvelGUI"), extra + QStringList{Path("steps.pua")});
        // EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value;
        // callers check the window for being empty instead.
        EXPECT_TRUE(process_.waitForStarted(5000));
        return ProgramWindow(process_.processId(), "^steps ");
    }
    void Kill() { KillProgram(process_); }
    static QString Run(const QString& program, const QStringList& args) { return RunToEnd(program, args); }
    static bool CaptionBecomes(const QString& window, const QString& caption) {
        return WindowNameBecomes(window, caption);
    }
    // The program's question box, answered with its default button (Yes).
    void AnswerYes() {
        const QString box = ProgramWindow(process_.processId(), "^Korvel$");
        // This leaves only the helper, not the test, which then goes on to its own caption check.
        ASSERT_FALSE(box.isEmpty()) << "no question was asked";
        // Waits until the box is active, or the Return could go to another window.
        Run("xdotool", {"windowactivate", "--sync", box});
        Run("xdotool", {"key", "--clearmodifiers", "Return"});
    }
    QStringList Journals(const QString& pattern) const {
        // Gives bare file names, so callers put "journals/" in front again.
        return QDir(Path("journals")).entryList({pattern}, QDir::Files);
    }

    QTemporaryDir folder_;
    QProcess process_;
};

TEST_F(AutosaveProcess, killedAtMove40_nextStartOffersToGoOnAndShowsMove40) {
    QString window = Start();
    ASSERT_FALSE(window.isEmpty()) << process_.readAllStandardError().toStdString();
    ASSERT_TRUE(WaitPainted(window));
    for (int move = 1; move <= 40; ++move) {
        Run("xdotool", {"mousemove", "--window", window, "30", "12", "click", "1"});
        // Waiting for each count keeps the clicks apart: click 7 is sent only once the caption
        // says "steps 6".
        ASSERT_TRUE(CaptionBecomes(window, QString("steps %1").arg(move))) << "move " << move;
    }
    Kill();

    process_.setWorkingDirectory(folder_.path());
    // Start() would look for the quest window at once; here the question has to be answered first.
    process_.start(Path("KorvelGUI"), {Path("steps.pua")});
    ASSERT_TRUE(process_.waitForStarted(5000));
    AnswerYes();
    window = ProgramWindow(process_.processId(), "^steps ");
    ASSERT_TRUE(CaptionBecomes(window, "steps 40"));
    ASSERT_TRUE(WaitPainted(window));
    const QString shot = ScreenshotPath("autosave-resumed-at-move-40");
    Run("import", {"-window", window, shot});
    EXPECT_FALSE(QImage(shot).isNull());
    // And on from there: the journal goes on where it was.
    Run("xdotool", {"mousemove", "--window", window, "30", "12", "click", "1"});
    // 41 shows that the resumed game takes new moves and counts on from 40.
    EXPECT_TRUE(CaptionBecomes(window, "steps 41"));
}

TEST_F(AutosaveProcess, brokenJournal_offersANewGameAndIsKeptAside) {
    QString window = Start();
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitPainted(window));
    Run("xdotool", {"mousemove", "--window", window, "30", "12", "click", "1"});
    ASSERT_TRUE(CaptionBecomes(window, "steps 1"));
    Kill();
    const QStringList journals = Journals("*.journal");
    // Exactly one, so that journals[0] is surely the game just killed.
    ASSERT_EQ(journals.size(), 1);
    QFile file(Path("journals/" + journals[0]));
    // Appending leaves the recorded move intact, so only the last line is unreadable.
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("frobnicate the page\n");
    file.close();
    // Read back after the close, when the added line is in the file, to have the whole content to
    // compare with.
    const QByteArray broken = [&] {
        QFile f(file.fileName());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    process_.setWorkingDirectory(folder_.path());
    process_.start(Path("KorvelGUI"), {Path("steps.pua")});
    ASSERT_TRUE(process_.waitForStarted(5000));
    AnswerYes();  // start anew
    window = ProgramWindow(process_.processId(), "^steps ");
    // 0 and not 1: the move recorded before the bad line is not replayed either.
    ASSERT_TRUE(CaptionBecomes(window, "steps 0"));
    const QStringList aside = Journals("*.broken-*");
    ASSERT_EQ(aside.size(), 1);
    QFile kept(Path("journals/" + aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), broken) << "the broken journal was not kept as it was";
}

}  // namespace
}  // namespace korvel::test
