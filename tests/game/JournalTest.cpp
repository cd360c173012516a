// The game's journal: undo and redo give back the pages the game had, replayed unseen;
// a journal written to a file reads back into the same steps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/game/JournalReader.h"
#include "app/game/Presenter.h"
#include "app/game/Recorder.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

class CountingPresenter final : public Presenter {
public:
    void ShowPage(PageDocument& page, const std::string&) override {
        page.takeOps();
        ++shown;
    }
    void ShowCommandLineHistory(const std::vector<std::string>&) override {}
    std::optional<FocusedElement> FocusNewField() override { return std::nullopt; }
    void ShowNote(const std::string& line) override { notes.push_back(line); }
    int shown = 0;
    std::vector<std::string> notes;
};

// Each move draws from both generators and asks for a name now and then, so a replay
// that draws or answers otherwise shows another page.
const char kQuest[] =
    "n = 0\r\n"
    ":go\r\n"
    "n = n + 1\r\n"
    "if n % 3 == 0 then who = input('Name', 'Who?', 'nobody') else who = who or '-' end\r\n"
    "pln('move ' .. n .. ' ' .. rnd(1000) .. ' ' .. math.random(1000) .. ' ' .. who)\r\n"
    "btn('go', 'Go')\r\n"
    "endl\r\n"
    ":on_timer\r\n"
    "ticks = (ticks or 0) + 1\r\n"
    "endl\r\n";

std::string Html(const PageDocument& page) {
    std::string html;
    page.writeHtml([&](std::string_view piece) { html += piece; });
    return html;
}

class JournalGame : public ::testing::Test {
protected:
    JournalGame() : game(shell, presenter, folder.folder(), "silent") {}
    void SetUp() override {
        game.Open(folder.write("quest.pua", kQuest));
        pages.push_back(Html(game.player().page()));
    }
    // The player's move, and the page it left.
    void Move(const std::string& answer = "") {
        if (!answer.empty()) shell.inputAnswers.push_back(answer);
        game.FollowLink("go");
        pages.push_back(Html(game.player().page()));
    }
    std::string Page() { return Html(game.player().page()); }
    std::string Global(const char* name) { return game.player().host().GetGlobalText(name); }

    test::TempFolder folder;
    test::FakeShell shell;
    CountingPresenter presenter;
    Game game;
    std::vector<std::string> pages;  // after the start, then after each move
};

TEST_F(JournalGame, undo_givesEachEarlierPageByteForByte_inOneShowing_withoutAskingAgain) {
    for (const char* answer : {"", "", "Alice", "", "", "Bob"}) Move(answer);
    const std::size_t asked = shell.inputRequests.size();
    for (int back = 1; back <= 6; ++back) {
        const int shown = presenter.shown;
        EXPECT_FALSE(game.Undo()) << back;
        EXPECT_EQ(presenter.shown, shown + 1) << "the replay showed its steps";
        EXPECT_EQ(Page(), pages[6 - back]) << back;
    }
    EXPECT_FALSE(game.CanUndo());
    EXPECT_EQ(shell.inputRequests.size(), asked) << "a replay asked the player";
    EXPECT_TRUE(presenter.notes.empty());
}

TEST_F(JournalGame, redo_givesTheUndonePagesBack_andANewMoveDropsThem) {
    for (int i = 0; i < 4; ++i) Move("Alice");
    game.Undo();
    game.Undo();
    game.Undo();
    game.Redo();
    EXPECT_EQ(Page(), pages[2]);
    game.Redo();
    EXPECT_EQ(Page(), pages[3]);
    Move("Carol");
    EXPECT_FALSE(game.CanRedo());
    EXPECT_EQ(Global("n"), "5");  // the start falls through into the move
}

// Ticks belong to the move before them: undo takes back a move and the ticks after it.
TEST_F(JournalGame, ticks_areNoStepsOfTheirOwn) {
    Move();
    game.Tick();
    game.Tick();
    Move();
    game.Tick();
    game.Undo();
    EXPECT_EQ(Global("n"), "2");
    EXPECT_EQ(Global("ticks"), "2");
    game.Redo();
    EXPECT_EQ(Global("n"), "3");
    EXPECT_EQ(Global("ticks"), "3");
}

// What the game wrote down, read back, replays to the same page: the steps, their
// readings and digests survive the file.
TEST_F(JournalGame, journalWrittenToAFile_readsBackIntoStepsThatResumeTheGame) {
    const SystemPath file = SystemPath::FromHost(folder.file("game.journal"));
    {
        Recorder recorder(file, shell, ProgramTexts());
        game.AddJournalObserver(recorder);
        game.Open(folder.file("quest.pua"));
        pages.assign(1, Page());
        Move();
        game.Tick();
        Move("Line\r\nbreak");  // the third move asks
        Move();
        Move();
        game.Undo();
        game.RemoveJournalObserver(recorder);
    }
    std::ifstream in(file.str(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ReadJournal read = ReadJournalLines(lines, folder.file("quest.pua"));
    ASSERT_FALSE(read.problem);
    ASSERT_EQ(read.journal.size(), game.journal().size());
    for (std::size_t i = 0; i < read.journal.size(); ++i) {
        EXPECT_EQ(read.journal[i].action.kind, game.journal()[i].action.kind) << i;
        EXPECT_EQ(read.journal[i].digest, game.journal()[i].digest) << i;
        EXPECT_EQ(read.journal[i].readings.size(), game.journal()[i].readings.size()) << i;
    }
    EXPECT_EQ(read.quest, "quest.pua");

    Game again(shell, presenter, folder.folder(), "silent");
    EXPECT_EQ(again.Resume(read.journal), std::nullopt);
    EXPECT_EQ(Html(again.player().page()), pages[3]);
    EXPECT_EQ(again.player().host().GetGlobalText("who"), "Line\r\nbreak");
}

TEST_F(JournalGame, replayThatGoesAnotherWay_stopsThereAndSaysAtWhichAction) {
    Move();
    Move();
    Move("Alice");
    // The quest changes under the game: the second move's page is another.
    folder.write("quest.pua", std::string(kQuest).replace(std::string(kQuest).find("'move '"), 7, "'MOVE '"));
    const std::optional<std::string> stopped = game.Undo();
    ASSERT_TRUE(stopped);
    EXPECT_NE(stopped->find(" 1"), std::string::npos) << *stopped;
    EXPECT_EQ(Global("n"), "2");  // on the first move, where it went another way
    EXPECT_FALSE(game.CanRedo());
}

// A reload replays over an edited quest as far as the links taken are still there.
TEST_F(JournalGame, reload_replaysWithTheEditedCode_andStopsBeforeALinkThatWent) {
    Move();
    Move();
    std::string edited(kQuest);
    edited.replace(edited.find("'move '"), 7, "'step '");
    folder.write("quest.pua", edited);
    EXPECT_EQ(game.Reload(), std::nullopt);
    EXPECT_NE(Page().find("step 2"), std::string::npos);
    edited.replace(edited.find("btn('go', 'Go')"), 15, "pln('the end')");
    folder.write("quest.pua", edited);
    const std::optional<std::string> stopped = game.Reload();
    ASSERT_TRUE(stopped);
    EXPECT_NE(stopped->find("go"), std::string::npos) << *stopped;
    EXPECT_EQ(Global("n"), "1");  // before the link that went
}

TEST(JournalCursor, undoSkipsTheTicksAfterAnAction_redoTakesThemBack) {
    Journal journal;
    journal.Begin({});
    auto add = [&](ActionKind kind) {
        JournalEntry entry;
        entry.action.kind = kind;
        if (kind == ActionKind::Tick) entry.readings.push_back({Reading::Kind::Clock});  // no merging
        journal.Add(entry);
    };
    add(ActionKind::Tick);
    add(ActionKind::Link);
    add(ActionKind::Tick);
    add(ActionKind::Command);
    add(ActionKind::Tick);
    add(ActionKind::Tick);
    EXPECT_TRUE(journal.Undo());
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_TRUE(journal.Undo());
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_FALSE(journal.Undo()) << "ticks before the first action are no step";
    EXPECT_TRUE(journal.Redo());
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_TRUE(journal.Redo());
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_FALSE(journal.Redo());
}

}  // namespace
}  // namespace korvel
