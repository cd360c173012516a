// Hot reload in the real window: a quest edited on disk shows its new text, what the
// game writes itself reloads nothing, the menu's entry turns watching on and off, and a
// reload's line shows under the page until the next action.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "app/gui/QuestWatcher.h"
#include "tests/gui/WindowFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/window/RealInput.h"

namespace korvel::test {
namespace {

// Each load of the quest adds a line to loads.txt beside it, a write of the game's own
// (a reload's replay writes it aside); the caption names the first words.
QByteArray Quest(const QByteArray& words, const QByteArray& hall = "The hall", bool hallLink = true) {
    return "local f = io.open('loads.txt', 'a') f:write('load\\n') f:close()\r\n"
           "main.Caption = '" + words + "'\r\n"
           ":start\r\n"
           "pln('" + words + "')\r\n" +
           (hallLink ? QByteArray("btnl('hall', 'To the hall')\r\n") : QByteArray()) +
           "actl(\"local f = io.open('notes.txt', 'w') f:write('x') f:close()\", 'Take notes')\r\n"
           "endl\r\n"
           ":hall\r\n"
           "pln('" + hall + "')\r\n"
           "btnl('start', 'Back')\r\n"
           "endl\r\n";
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// As editors save: a new file, renamed over the old one.
void EditQuest(const QString& quest, const QByteArray& text) {
    WriteFile(quest + ".new", text);
    ASSERT_EQ(std::rename(QFile::encodeName(quest + ".new").constData(), QFile::encodeName(quest).constData()), 0);
}

int LoadsIn(const QString& folder) {
    QFile file(folder + "/loads.txt");
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

class WatchWindow : public WindowTest {
public:
    void Write(const QString& name, const QByteArray& bytes) { WriteFile(questDir_.path() + "/" + name, bytes); }
    void Edit(const QByteArray& words) { EditQuest(questDir_.path() + "/walk.pua", Quest(words)); }
    void EditText(const QByteArray& text) { EditQuest(questDir_.path() + "/walk.pua", text); }
    bool Exists(const QString& name) { return QFile::exists(questDir_.path() + "/" + name); }
    int Loads() { return LoadsIn(questDir_.path()); }
    bool Shows(const QString& words, int timeoutMs) {
        return WaitUntil([&] { return ViewText(View()).contains(words); }, timeoutMs);
    }
    bool ClickLink(const QString& text) {
        const QPoint at = LinkCentre(View(), text);
        if (at.isNull()) return false;
        ClickAt(at);
        return true;
    }
    QAction& WatchEntry() { return *form->findChild<QAction*>("N10"); }

protected:
    void StartQuest() {
        Write("walk.pua", Quest("First words"));
        Start({(questDir_.path() + "/walk.pua").toStdString()});
        ASSERT_TRUE(ViewText(View()).contains("First words"));
    }
    // Edits the quest and waits for the page to show it, in the second the author has.
    void ExpectEditShownWithinASecond(const QByteArray& words) {
        QElapsedTimer clock;
        clock.start();
        Edit(words);
        EXPECT_TRUE(Shows(words, 1000)) << ViewText(View()).toStdString();
        EXPECT_LT(clock.elapsed(), 1000);
    }
};

TEST_F(WatchWindow, aQuestEditedOnDisk_showsItsNewTextWithinASecond) {
    form->SetWatching(true);
    StartQuest();
    EXPECT_TRUE(WatchEntry().isChecked());
    EXPECT_EQ(Loads(), 1);
    ExpectEditShownWithinASecond("Second words");
    Settle();
    Screenshot(*form, "watch-reloaded");
    // The reload's replay wrote its loads.txt aside: the player's file is as it was, and
    // nothing reloads again.
    Pump(QuestWatcher::kSettleMs * 4);
    EXPECT_EQ(Loads(), 1);
    ExpectEditShownWithinASecond("Third words");
}

// The author lands where they were: the hall, with its edited text.
TEST_F(WatchWindow, anEditOfTheLocationShown_showsItThereWithinASecond) {
    form->SetWatching(true);
    StartQuest();
    ASSERT_TRUE(ClickLink("To the hall"));
    ASSERT_TRUE(Shows("The hall", 5000));
    Settle();
    QElapsedTimer clock;
    clock.start();
    EditText(Quest("First words", "The great hall"));
    EXPECT_TRUE(Shows("The great hall", 1000)) << ViewText(View()).toStdString();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_FALSE(ViewText(View()).contains("The hall")) << "the hall's old text is still there";
    Settle();
    Screenshot(*form, "watch-reloaded-in-the-hall");
}

// The link last taken went: the replay stops before it, and the line under the page
// names it.
TEST_F(WatchWindow, anEditThatRemovesTheLinkTaken_stopsThereWithItsLine) {
    form->SetWatching(true);
    StartQuest();
    ASSERT_TRUE(ClickLink("To the hall"));
    ASSERT_TRUE(Shows("The hall", 5000));
    EditText(Quest("Words without a hall", "The hall", false));
    ASSERT_TRUE(Shows("Words without a hall", 1000));
    auto* line = form->findChild<QLabel*>("NoteLine");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return line->isVisible(); }, 1000));
    EXPECT_TRUE(line->text().contains("\"hall\"")) << line->text().toStdString();
    Settle();
    Screenshot(*form, "watch-reload-stopped");
}

struct OwnWriteCase {
    const char* name;
    std::function<void(WatchWindow&)> write;
    friend void PrintTo(const OwnWriteCase& c, std::ostream* os) { *os << c.name; }
};

class OwnWrite : public WatchWindow, public ::testing::WithParamInterface<OwnWriteCase> {};

TEST_P(OwnWrite, reloadsNothing) {
    form->SetWatching(true);
    StartQuest();
    GetParam().write(*this);
    Pump(QuestWatcher::kSettleMs * 5);
    EXPECT_EQ(Loads(), 1);
    EXPECT_TRUE(ViewText(View()).contains("First words"));
}

INSTANTIATE_TEST_SUITE_P(
    Writes, OwnWrite,
    ::testing::Values(OwnWriteCase{"aSaveFile", [](WatchWindow& t) { t.Write("game.sav", "return 1\r\n"); }},
                      OwnWriteCase{"aFileTheQuestWritesOnALink",
                                   [](WatchWindow& t) {
                                       ASSERT_TRUE(t.ClickLink("Take notes"));
                                       ASSERT_TRUE(WaitUntil([&] { return t.Exists("notes.txt"); }, 5000));
                                   }}),
    ByName());

TEST_F(WatchWindow, theMenuEntry_turnsWatchingOnAndOff) {
    StartQuest();
    EXPECT_FALSE(form->watching());
    EXPECT_FALSE(WatchEntry().isChecked());
    PressKey(*form, "ctrl+shift+r");
    ASSERT_TRUE(WaitUntil([&] { return form->watching(); }, 3000));
    EXPECT_TRUE(WatchEntry().isChecked());
    ExpectEditShownWithinASecond("Second words");

    PressKey(*form, "ctrl+shift+r");
    ASSERT_TRUE(WaitUntil([&] { return !form->watching(); }, 3000));
    EXPECT_FALSE(WatchEntry().isChecked());
    Edit("Third words");
    EXPECT_FALSE(Shows("Third words", QuestWatcher::kSettleMs * 5));
}

TEST_F(WatchWindow, aReloadsLine_showsUnderThePageUntilTheNextAction) {
    StartQuest();
    // "Повтор остановился: ссылки «В зал» больше нет"
    form->ShowNoteLine("\xCF\xEE\xE2\xF2\xEE\xF0 \xEE\xF1\xF2\xE0\xED\xEE\xE2\xE8\xEB\xF1\xFF: "
                         "\xF1\xF1\xFB\xEB\xEA\xE8 \xAB\xC2 \xE7\xE0\xEB\xBB \xE1\xEE\xEB\xFC\xF8\xE5 \xED\xE5\xF2");
    auto* line = form->findChild<QLabel*>("NoteLine");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return line->isVisible(); }, 1000));
    EXPECT_EQ(line->text(), QString(u8"Повтор остановился: ссылки «В зал» больше нет"));
    const QRect page(View().mapTo(form.get(), QPoint(0, 0)), View().size());
    const QRect under(line->mapTo(form.get(), QPoint(0, 0)), line->size());
    EXPECT_EQ(under.top(), page.bottom() + 1);
    EXPECT_EQ(under.width(), page.width());
    Screenshot(*form, "watch-reload-line");
    Pump(1200);  // the game's ticks are no action of the player's
    EXPECT_TRUE(line->isVisible());

    ASSERT_TRUE(ClickLink("To the hall"));
    ASSERT_TRUE(Shows("The hall", 5000));
    EXPECT_FALSE(line->isVisible());
}

// The option reaches the window: the real program, started with it, loads the quest
// again once it is edited (its loads.txt grows). Killed at the end, it writes no state.
TEST(WatchProgram, theWatchOption_reloadsTheQuestOnceEdited) {
    EnsureApplication();
    QTemporaryDir dir;
    const QString quest = dir.path() + "/walk.pua";
    WriteFile(quest, Quest("First words"));
    QProcess program;
    program.setWorkingDirectory(dir.path());
    program.start(KORVEL_BINARY_DIR "/app/KorvelGUI", {"--watch", quest});
    ASSERT_FALSE(ProgramWindow(program.processId(), "Korvel GUI").isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return LoadsIn(dir.path()) == 1; }, 10000));
    EditQuest(quest, Quest("Second words"));
    const QString window = ProgramWindow(program.processId(), "First words");
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(WaitUntil([&] {
        QProcess name;
        name.start("xdotool", {"getwindowname", window});
        name.waitForFinished(3000);
        return name.readAllStandardOutput().trimmed() == "Second words";
    }, 5000));
    program.kill();
    program.waitForFinished(5000);
}

}  // namespace
}  // namespace korvel::test
