// Opening a save: the game comes back in its own quest, as it was when it was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/core/MenuCommands.h"
#include "app/core/Startup.h"
#include "input/LinkDispatch.h"
#include "input/SystemCommands.h"
#include "page/Color.h"
#include "page/PageDocument.h"
#include "runtime/MenuPage.h"
#include "runtime/Quest.h"
#include "runtime/QuestLoader.h"
#include "runtime/ScriptHost.h"
#include "tests/app/AppFixture.h"

namespace korvel::test {
namespace {

// Plays a game with one player, saves it part way, and checks what a second player ends up with
// after opening that save. SaveInTheHall drives the fixture's player and leaves slot.sav beside
// walk.pua; NextRun then builds a separate Player with a shell of its own, so the two runs share
// the files and not the script values. The checks read walk_, set by SaveInTheHall, and nextShell,
// filled by the second player, so the order is save, next run, load, check.
const std::string kOpen = system_commands::kOpenQuest;
const std::string kContinue = system_commands::kContinue;

// The first lines make what no save keeps (a function, an included file's labels) and
// start a game whose values the save must replace.
const char kWalk[] =
    "gold = 0 runs = (runs or 0) + 1\r\n"
    "function shout() pln('Shout!') end include('tower.pua')\r\n"
    "pln('The first page') btn('hall', 'To the hall')\r\n"
    "endl\r\n"
    ":hall\r\n"
    "pln('In the hall') btn('cellar', 'Down')\r\n"
    "endl\r\n"
    ":cellar\r\n"
    "pln('In the cellar')\r\n"
    "endl\r\n";
// The tower label is in neither walk.pua nor the tower.pua it includes, so finding it after a load
// would mean that the replaced quest's labels stayed behind. This quest sets no gold either, which
// lets a test see whether a save's values leaked in.
const char kOther[] = "pln('Another quest')\r\nendl\r\n:tower\r\npln('In the tower')\r\nendl\r\n";

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class SaveRestore : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        std::filesystem::create_directories(ProgramDir() + "modules");
        // SaveInTheHall calls save.save, so the module is put in place before a test starts a
        // player. copy_file throws when the target exists, so this needs a fresh program folder
        // for each test.
        std::filesystem::copy_file(KORVEL_SOURCE_DIR "/modules/save.mmod",
                                   ProgramDir() + "modules/save.mmod");
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (QuestDir() / name).string();
        // The unnamed stream is closed at the end of the statement, so the bytes are written out
        // before a player opens the returned path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The walk started from the command line, moved to its hall and saved there
    // beside the quest; returns the save's path.
    std::string SaveInTheHall() {
        walk_ = Write("walk.pua", kWalk);
        // The first lines of walk.pua include this file, so it must exist before FormCreate runs
        // them.
        Write("tower.pua", ":lookout\r\npln('On the lookout')\r\nendl\r\n");
        FormCreate(player, {Program(), walk_});
        WebBrowser10BeforeNavigate2(player, "about:blankhall");
        // The values differ from what the first lines make (gold 0, runs 1), so a restored game
        // can be told from a freshly started one. The assert turns a failed save into a nonzero
        // result of RunChunk.
        EXPECT_EQ(player.host().RunChunk("gold = 7 runs = 2 assert(save.save('slot'))"), 0)
            << player.host().TakeErrorText();
        return (QuestDir() / "slot.sav").string();
    }
    // Another run of the player, started without a file or with one.
    Player& NextRun(const std::string& file = "") {
        next_ = std::make_unique<Player>(nextShell, ProgramDir());
        // An empty name means no file argument at all, not an empty argument.
        if (file.empty())
            FormCreate(*next_, {Program()});
        else
            FormCreate(*next_, {Program(), file});
        return *next_;
    }
    // This check moves the game: it expects the hall on entry and leaves the player in the cellar,
    // which a caller that goes on with the same player has to count on.
    void ExpectTheWalkInItsHall(Player& p) {
        EXPECT_TRUE(nextShell.errors.empty()) << nextShell.errors.front();
        EXPECT_FALSE(p.quest().scriptMode());
        EXPECT_TRUE(nextShell.commandLineVisible);
        EXPECT_EQ(p.quest().path(), walk_);
        EXPECT_EQ(nextShell.Caption(), QuestCaption(walk_));
        EXPECT_TRUE(p.menu().savedPage().empty());
        // Taken before shout() prints and before the link is followed, since both may change the
        // page.
        const std::string page = p.page().stream();
        EXPECT_TRUE(Has(page, "In the hall")) << page;
        EXPECT_FALSE(Has(page, "The first page"));
        EXPECT_FALSE(Has(page, "input1")) << "no input field of script mode";
        // The first lines make runs 1 in a new player, and the save then sets it to 2. Were the
        // save applied first, the first lines would count on to 3 and put gold back to 0.
        EXPECT_EQ(p.host().GetGlobalText("runs"), "2");
        EXPECT_EQ(p.host().GetGlobalText("gold"), "7");
        // The call works only if the quest's own first lines ran in this player, and lookout is
        // found only if their include did too.
        EXPECT_EQ(p.host().RunChunk("shout()"), 0) << p.host().TakeErrorText();
        EXPECT_GE(p.quest().labels().FindLabelLine("lookout"), 0);
        EXPECT_EQ(p.host().GetGlobalText("current_loc"), "hall");
        EXPECT_TRUE(nextShell.timerRunning);
        // The command line takes its first two colours from the page's background and the third
        // from its text colour.
        const std::uint32_t back = TextToColor(p.page().bgColor());
        EXPECT_EQ(nextShell.commandLineColors,
                  (CommandLineColors{back, back, TextToColor(p.page().fgColor())}));
        // The quest's labels are in place: its links lead on.
        WebBrowser10BeforeNavigate2(p, "about:blankcellar");
        EXPECT_TRUE(Has(p.page().stream(), "In the cellar"));
    }
    void ExpectScriptMode(Player& p) {
        EXPECT_TRUE(p.quest().scriptMode());
        EXPECT_FALSE(nextShell.commandLineVisible);
        EXPECT_TRUE(Has(p.page().stream(), "class=\"input1\""));
    }

    std::string walk_;
    FakeShell nextShell;
    // Declared after nextShell so that it is destroyed first: the player is given that shell and
    // must not outlive it.
    std::unique_ptr<Player> next_;
};

TEST_F(SaveRestore, saveOpenedAfterStartup_loadsItsQuestInQuestModeAtTheSavedLocation) {
    const std::string save = SaveInTheHall();
    Player& p = NextRun();
    p.LoadQuestFile(save);
    ExpectTheWalkInItsHall(p);
}

TEST_F(SaveRestore, saveOpenedWhileAnotherQuestRuns_replacesThatQuest) {
    const std::string save = SaveInTheHall();
    Player& p = NextRun(Write("other.pua", kOther));
    p.LoadQuestFile(save);
    ExpectTheWalkInItsHall(p);
    EXPECT_LT(p.quest().labels().FindLabelLine("tower"), 0);
}

TEST_F(SaveRestore, saveOpenedFromTheMenuPage_leavesTheMenuSoEscapeWorksAgain) {
    const std::string save = SaveInTheHall();
    Player& p = NextRun(Write("other.pua", kOther));
    MenuCommand(p);
    // A kept page is the sign that the menu is open. Without it the rest would not test leaving
    // the menu, hence ASSERT.
    ASSERT_FALSE(p.menu().savedPage().empty());
    // The answer is queued first because the open command asks for the file while the link is
    // being handled.
    nextShell.openDialogAnswers.push_back(save);
    WebBrowser10BeforeNavigate2(p, "about:blank" + kOpen);
    ExpectTheWalkInItsHall(p);

    MenuCommand(p);
    // The check above ended in the cellar, so that is the page the menu has to put aside. Continue
    // must bring it back and empty the store.
    EXPECT_TRUE(Has(p.menu().savedPage(), "In the cellar"));
    EXPECT_FALSE(Has(p.page().stream(), "In the cellar"));
    WebBrowser10BeforeNavigate2(p, "about:blank" + kContinue);
    EXPECT_TRUE(Has(p.page().stream(), "In the cellar"));
    EXPECT_TRUE(p.menu().savedPage().empty());
}

TEST_F(SaveRestore, saveWhoseQuestIsGone_saysSoAndChangesNothing) {
    const std::string save = SaveInTheHall();
    std::filesystem::rename(walk_, QuestDir() / "moved.pua");
    Player& p = NextRun(Write("other.pua", kOther));
    // Page and counts are taken after the start, which adds captions and timer starts of its own;
    // only what the failed load adds would show.
    const std::string page = p.page().stream();
    const std::size_t captions = nextShell.captions.size();
    const std::size_t timers = nextShell.timerStarts.size();

    p.LoadQuestFile(save);

    ASSERT_EQ(nextShell.errors.size(), 1u);
    EXPECT_TRUE(Has(nextShell.errors[0], "slot.sav")) << nextShell.errors[0];
    EXPECT_TRUE(Has(nextShell.errors[0], "walk.pua")) << nextShell.errors[0];
    EXPECT_FALSE(p.quest().scriptMode());
    EXPECT_TRUE(nextShell.commandLineVisible);
    EXPECT_EQ(p.page().stream(), page);
    EXPECT_EQ(p.quest().path(), (QuestDir() / "other.pua").string());
    EXPECT_EQ(nextShell.captions.size(), captions);
    EXPECT_EQ(nextShell.timerStarts.size(), timers);
    // A 7 here would mean that the save's values were applied although its quest could not be
    // loaded.
    EXPECT_EQ(p.host().GetGlobalText("gold"), "");
}

// A save written before saves named their quest: opened after its quest, as then.
TEST_F(SaveRestore, saveWithoutItsQuestsName_runsInScriptModeAsBefore) {
    const std::string save = SaveInTheHall();
    std::ifstream in(save, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    const std::size_t questLine = text.find("\n-- quest: ");
    ASSERT_NE(questLine, std::string::npos);
    // Removes the newline before the quest line and the line itself, but keeps the newline after
    // it: "a\n-- quest: w\nb" becomes "a\nb". The search starts at questLine + 1 because it would
    // otherwise find the same newline again and erase nothing.
    text.erase(questLine, text.find('\n', questLine + 1) - questLine);
    const std::string old = Write("old.sav", text);

    Player& p = NextRun(walk_);
    p.LoadQuestFile(old);

    ExpectScriptMode(p);
    EXPECT_TRUE(Has(p.page().stream(), "In the hall"));
    EXPECT_EQ(p.host().GetGlobalText("gold"), "7");
    EXPECT_EQ(p.quest().path(), walk_);
}

TEST_F(SaveRestore, plainScript_runsInScriptModeAsBefore) {
    Player& p = NextRun(Write("other.pua", kOther));
    const std::size_t captions = nextShell.captions.size();
    // The first line looks like the one a save carries, and other.pua does exist, yet the file
    // must still run as a script: no new caption, and the running quest stays.
    p.LoadQuestFile(Write("notes.txt", "-- quest: other.pua\r\npln('A plain script')\r\n"));

    ExpectScriptMode(p);
    EXPECT_TRUE(Has(p.page().stream(), "A plain script"));
    EXPECT_EQ(nextShell.captions.size(), captions);
    EXPECT_EQ(p.quest().path(), (QuestDir() / "other.pua").string());
}

}  // namespace
}  // namespace korvel::test
