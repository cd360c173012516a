// Recording a session in the real window: played with real input, the recording
// replayed by korvel-cli ends on the same page, and korvel-cli recording its replay
// writes the same recording byte for byte; a recording that cannot be written is
// reported once and play goes on.
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <set>
#include <sstream>

#include "base/FileName.h"
#include "page/PageDocument.h"
#include "tests/gui/InputFixture.h"
#include "tests/support/window/ProgramProcess.h"

namespace korvel::test {
namespace {

class RecordWindow : public InputWindow {
protected:
    std::string RecordingPath() { return questDir_.path().toStdString() + "/session.cmd"; }
    void StartRecorded(const std::string& quest) {
        form->StartRecording(SystemPath::FromHost(RecordingPath()));
        Start({quest});
    }
    // The command words of the recording, and the recording itself.
    std::string Recording() {
        QFile file(QString::fromStdString(RecordingPath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    std::set<std::string> CommandWords() {
        std::set<std::string> words;
        std::istringstream lines(Recording());
        for (std::string line; std::getline(lines, line);) words.insert(line.substr(0, line.find(' ')));
        return words;
    }
    std::string ReplayRecordingPath() { return questDir_.path().toStdString() + "/replayed.cmd"; }
    std::string ReplayRecording() {
        QFile file(QString::fromStdString(ReplayRecordingPath()));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    // korvel-cli plays the recording over the same quest, recording what it plays; its
    // page as it dumps it.
    std::string Replay(const std::string& quest) {
        QProcess cli;
        cli.start(KORVEL_BINARY_DIR "/app/korvel-cli",
                  {"--program-dir", QString::fromStdString(ProgramDir()), "--record",
                   QString::fromStdString(ReplayRecordingPath()), QString::fromStdString(quest),
                   QString::fromStdString(RecordingPath())});
        EXPECT_TRUE(cli.waitForFinished(20000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        std::string out = cli.readAllStandardOutput().toStdString();
        const std::string end = "-- end --\n";
        EXPECT_TRUE(out.size() >= end.size() && out.compare(out.size() - end.size(), end.size(), end) == 0) << out;
        out.resize(out.size() - std::min(out.size(), end.size()));
        if (!out.empty() && out.back() == '\n' && P().page().innerHtml().back() != '\n') out.pop_back();
        return out;
    }
    // Does something that changes the page and waits until the view shows the change.
    bool Changes(const std::function<void()>& act) {
        const std::string before = P().page().innerHtml();
        act();
        const bool changed = WaitUntil([&] { return P().page().innerHtml() != before; }, 5000);
        Settle();
        return changed;
    }
    // Clicks the page's last live link whose text holds text.
    bool ClickLink(const QString& text) {
        QVariantList xy = InFrame(View(), QString(R"(
            var links = doc.links, text = decodeURIComponent('%1');
            for (var i = links.length - 1; i >= 0; --i) {
                if (links[i].textContent.indexOf(text) < 0) continue;
                var r = links[i].getBoundingClientRect(), f = win.frameElement.getBoundingClientRect();
                return [f.left + r.left + r.width / 2, f.top + r.top + r.height / 2];
            }
            return null;)").arg(QString::fromUtf8(QUrl::toPercentEncoding(text)))).toList();
        if (xy.size() != 2) return false;
        QPoint at = View().mapToGlobal(QPoint(xy[0].toInt(), xy[1].toInt()));
        return Changes([&] { ClickAt(at); });
    }
};

TEST_F(RecordWindow, questPlayedWithRecording_replaysInTheCliToTheSamePage) {
    const std::string quest = CopyQuest("record.pua");
    StartRecorded(quest);
    ActivateWindow();
    ASSERT_TRUE(ClickLink("To the hall"));
    // Restart; the released R and Ctrl then reach the key hook.
    ASSERT_TRUE(Changes([&] { Key("ctrl+r"); }));
    AnswerNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(quest));
        QMetaObject::invokeMethod(files, "accept");
    });
    ASSERT_TRUE(Changes([&] { Key("ctrl+o"); }));
    ASSERT_TRUE(ClickLink("To the hall"));
    FocusCommandLine();
    ASSERT_TRUE(Changes([&] {
        Xdotool({"type", "look"});
        Key("Return");
    }));
    FocusPage();
    ASSERT_TRUE(Changes([&] { Key("x"); }));
    ASSERT_TRUE(Changes([&] { Stroke(View().mapToGlobal(QPoint(300, 150)), {{20, 0}, {20, 1}, {0, 20}, {0, 20}}); }));
    ASSERT_TRUE(Changes([&] { Key("Escape"); }));
    ASSERT_TRUE(ClickLink(u8"Продолжить игру"));
    ASSERT_TRUE(ClickLink("Back"));
    ASSERT_TRUE(ClickLink("Act"));
    Pump(300);  // the last releases
    Settle();
    EXPECT_TRUE(ViewText(View()).contains("gesture [RD]"));
    EXPECT_TRUE(ViewText(View()).contains("you typed [look]"));
    Screenshot(*form, "recorded-quest-window");

    const std::set<std::string> words = CommandWords();
    for (const char* word : {"click", "restart", "open", "enter", "key", "gesture", "menu", "continue"})
        EXPECT_TRUE(words.count(word)) << word << " missing from\n" << Recording();
    EXPECT_EQ(Replay(quest), P().page().innerHtml()) << Recording();
    EXPECT_EQ(ReplayRecording(), Recording());
}

TEST_F(RecordWindow, scriptModeFieldWithRecording_replaysInTheCliToTheSamePage) {
    const std::string game = CopyQuest("talk.txt");
    StartRecorded(game);
    ActivateWindow();
    ClickAt(FieldCentre());
    ASSERT_TRUE(WaitUntil([&] { return Field("className") == "input1"; }, 3000));
    for (const char* entry : {"look", "take"}) {
        Xdotool({"type", entry});
        Key("Return");
        ASSERT_TRUE(PageShows(QString("parsed %1.").arg(entry)));
        ASSERT_TRUE(WaitUntil([&] { return Global("previous_key") == "\t"; }, 3000));
    }
    Key("Up");
    Key("Up");
    ASSERT_TRUE(WaitUntil([&] { return Field("value") == "look"; }, 3000));
    Key("Return");
    ASSERT_TRUE(PageShows("parsed look."));
    ASSERT_TRUE(WaitUntil([&] { return Global("previous_key") == "\t"; }, 3000));
    Settle();
    Screenshot(*form, "recorded-script-window");

    const std::set<std::string> words = CommandWords();
    EXPECT_TRUE(words.count("field") && words.count("fieldkey")) << Recording();
    // The Tab each submission posts is the window's own, not the player's.
    EXPECT_EQ(Recording().find("Tab"), std::string::npos) << Recording();
    EXPECT_EQ(Replay(game), P().page().innerHtml()) << Recording();
    EXPECT_EQ(ReplayRecording(), Recording());
}

TEST_F(RecordWindow, recordingThatCannotBeWritten_isReportedOnceAndPlayGoesOn) {
    int boxes = 0;
    QString message;
    // Two answers are prepared for one expected box. A second box would be closed and counted, so
    // the test would fail on the count instead of hanging; TearDown cancels the answer left over.
    for (int i = 0; i < 2; ++i)
        AnswerNextDialog([&](QWidget* dialog) {
            ++boxes;
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) message = box->text();
            dialog->close();
        });
    form->StartRecording(SystemPath::FromHost(questDir_.path().toStdString() + "/no such folder/session.cmd"));
    Start({CopyQuest("record.pua")});
    ActivateWindow();
    ASSERT_TRUE(ClickLink("To the hall"));
    FocusPage();
    // The pause after the key gives a second box time to appear. The page shows 88, the code of
    // the capital X, not 120 for the small one.
    Key("x");
    Pump(500);
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(message.contains("session.cmd")) << message.toStdString();
    EXPECT_TRUE(ViewText(View()).contains("[88]"));
}

// The program itself: the switch after the quest leaves the quest the first argument.
TEST(RecordProgram, recordSwitch_recordsTheSessionOfTheProgram) {
    EnsureApplication();
    // A copy of the built program's folder, with the quest beside the program.
    QTemporaryDir folder;
    const QString dir = folder.path();
    CopyProgram(dir);
    ASSERT_TRUE(QFile::copy(KORVEL_SOURCE_DIR "/tests/gui/quests/record.pua", dir + "/record.pua"));
    QProcess program;
    program.setWorkingDirectory(dir);
    program.start(dir + "/KorvelGUI", {dir + "/record.pua", "--record", "session.cmd"});
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString window = ProgramWindow(program.processId(), "record.pua");
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(WaitPainted(window));
    Xdotool({"windowfocus", "--sync", window});
    Xdotool({"key", "--clearmodifiers", "ctrl+r"});
    Pump(500);
    Xdotool({"key", "--clearmodifiers", "ctrl+x"});
    ASSERT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }, 10000));
    QFile recording(dir + "/session.cmd");
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
    // The journal's header, the seeds, the clock's readings, the start's digest and the
    // ticks of the half second before the key come first.
    QByteArray actions = recording.readAll();
    auto heading = [&] {
        for (const char* head : {"#", "seed ", "tick ", "clock ", "digest "})
            if (actions.startsWith(head)) return true;
        return false;
    };
    while (heading()) actions.remove(0, actions.indexOf('\n') + 1);
    EXPECT_TRUE(actions.startsWith("restart\n")) << recording.fileName().toStdString();
}

}  // namespace
}  // namespace korvel::test
