// The hidden menu's commands and full screen against a recording shell.
#include <gtest/gtest.h>

#include "app/core/MenuCommands.h"
#include "app/core/Startup.h"
#include "input/LinkDispatch.h"
#include "input/SystemCommands.h"
#include "page/PageDocument.h"
#include "runtime/CommandLineLook.h"
#include "runtime/MenuPage.h"
#include "runtime/Quest.h"
#include "runtime/ScreenMode.h"
#include "runtime/ScriptHost.h"
#include "tests/app/AppFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

// Kept as escaped bytes, so the comparison does not depend on the encoding of this source.
const char kQuestion[] =
    "\xD2\xF0\xE5\xE1\xF3\xE5\xF2\xF1\xFF \xF0\xE5\xE8\xED\xE8\xF6\xE8\xE0\xEB\xE8\xE7\xE0"
    "\xF6\xE8\xFF! \xC2\xF1\xE5 \xE4\xE0\xED\xED\xFB\xE5 \xE1\xF3\xE4\xF3\xF2 \xEF\xEE\xF2"
    "\xE5\xF0\xFF\xED\xFB. \xCF\xF0\xEE\xE4\xEE\xEB\xE6\xE8\xF2\xFC?";
// Pairs of a title and its file mask, joined by |, in the order the dialog must get them.
const char kFilter[] =
    "Korvel \xEA\xE2\xE5\xF1\xF2|*.pua|\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5|*.sav";

const std::string kContinue = system_commands::kContinue;

class MenuCommands : public AppFixture {
protected:
    void StartWithQuest() {
        FormCreate(player, {Program(), WriteQuest("walk.pua")});
        ASSERT_TRUE(shell.errors.empty());
    }
};

TEST_F(MenuCommands, restartBeforeAQuest_doesNothing) {
    FormCreate(player, {Program()});
    std::string page = player.page().stream();
    RestartCommand(player);
    EXPECT_EQ(player.page().stream(), page);
    EXPECT_TRUE(shell.timerStarts.empty());
    EXPECT_TRUE(shell.captions.empty());
}

TEST_F(MenuCommands, restart_loadsTheQuestAgainFromItsFile) {
    StartWithQuest();
    // A global of the running quest; it reads back empty below because the restart drops the
    // script's globals.
    player.host().RunChunk("marker = 1");
    // The stream is a temporary and closes at the end of this statement, so the new text is on
    // disk before the restart. Text from the old file on the page would show a kept copy being
    // used.
    std::ofstream(player.quest().path(), std::ios::binary) << ":start\r\npln(\"Changed room\")\r\nendl\r\n";
    RestartCommand(player);
    // One start from StartWithQuest, one from the restart.
    EXPECT_EQ(shell.timerStarts.size(), 2u);
    EXPECT_EQ(player.host().GetGlobalText("marker"), "");
    EXPECT_NE(player.page().stream().find("Changed room"), std::string::npos);
    EXPECT_EQ(player.page().stream().find("Start room"), std::string::npos);
}

TEST_F(MenuCommands, menu_showsTheIntroOverTheGameOnceAndKeepsTheTimer) {
    StartWithQuest();
    std::string game = player.page().stream();  // the host changed nothing in it
    MenuCommand(player);
    EXPECT_EQ(player.menu().savedPage(), game);
    EXPECT_NE(player.page().stream().find("$SYSTEM_"), std::string::npos);
    EXPECT_EQ(player.page().stream().find("Start room"), std::string::npos);
    EXPECT_EQ(player.page().bgColor(), "#ffffff");
    EXPECT_EQ(player.page().imageSrc(0), ProgramDir() + "intro/emblem.png");
    EXPECT_EQ(shell.commandLineColors, (CommandLineColors{0xFFFFFF, 0xFFFFFF, 0}));
    EXPECT_TRUE(shell.timerRunning);

    std::string menu = player.page().stream();
    // Emptied so that a colour change found below must come from the second call.
    shell.colorChanges.clear();
    MenuCommand(player);
    // Saving again would put the menu page in place of the game, and Continue would lead back to
    // the menu.
    EXPECT_EQ(player.menu().savedPage(), game);
    EXPECT_EQ(player.page().stream(), menu);
    EXPECT_TRUE(shell.colorChanges.empty());
}

// What the host changed in the page (links switched off by the move, its colour) comes
// back with it.
TEST_F(MenuCommands, menuThenContinue_givesTheGamePageBackAsTheHostHadIt) {
    StartWithQuest();
    WebBrowser10BeforeNavigate2(player, "about:blankhall");
    player.page().setBgColor("#102030");
    // Taken after the host's changes, as it is what Continue must bring back; innerHtml shows the
    // link switched off, with no href.
    const std::string game = player.page().innerHtml();
    const std::size_t links = player.page().linkCount();
    // Makes sure the move did switch the link off; otherwise the comparison below would prove
    // nothing about it.
    ASSERT_NE(game.find("<a>To hall</a>"), std::string::npos) << game;
    MenuCommand(player);
    WebBrowser10BeforeNavigate2(player, "about:blank" + kContinue);
    EXPECT_EQ(player.page().innerHtml(), game);
    EXPECT_EQ(player.page().linkCount(), links);
    EXPECT_EQ(player.page().bgColor(), "#102030");
}

// Esc while a timer chunk waits in main.process; the chunk goes on and opens a page.
TEST_F(MenuCommands, pageOpenedAfterTheMenuCameUpInMainProcess_isTheGamesPage) {
    // :wait is the timer's location. Its main.process lets the shell handle events in the middle
    // of the chunk, and cls then clears what is the menu page by that time.
    const std::string quest = (QuestDir() / "wait.pua").string();
    std::ofstream(quest, std::ios::binary)
        << "ontimer = 'wait'\r\npln('Start room')\r\nendl\r\n:wait\r\n"
           "main.process() cls() pln('<body bgcolor=\"#102030\" text=\"#C0D0E0\">Waited')\r\nendl\r\n";
    FormCreate(player, {Program(), quest});
    shell.onProcessEvents = [&] { MenuCommand(player); };
    player.Tick();
    shell.onProcessEvents = nullptr;
    // The cls and the new page end the menu: the saved page is dropped, since Continue to it would
    // throw away what the quest has just shown.
    EXPECT_FALSE(player.menu().shown());
    EXPECT_TRUE(player.menu().savedPage().empty());
    // The page writes colours as red, green, blue and the shell takes red in the lowest byte:
    // #102030 becomes 0x302010 and #C0D0E0 becomes 0xE0D0C0.
    EXPECT_EQ(shell.commandLineColors, (CommandLineColors{0x302010, 0x302010, 0xE0D0C0}));

    MenuCommand(player);
    EXPECT_TRUE(player.menu().shown());
    EXPECT_NE(player.menu().savedPage().find("Waited"), std::string::npos);
}

// A tick that only writes more keeps the menu with its white command line.
TEST_F(MenuCommands, tickThatAddsToTheMenuPage_keepsTheMenuAndItsColours) {
    // No cls in :chime, unlike the quest above, so the text goes onto the page that is showing,
    // here the menu.
    const std::string quest = (QuestDir() / "chime.pua").string();
    std::ofstream(quest, std::ios::binary)
        << "ontimer = 'chime'\r\npln('Start room')\r\nendl\r\n:chime\r\npln('A chime')\r\nendl\r\n";
    FormCreate(player, {Program(), quest});
    MenuCommand(player);
    player.Tick();
    EXPECT_TRUE(player.menu().shown());
    EXPECT_EQ(shell.commandLineColors, kIntroCommandLineColors);
    EXPECT_NE(player.page().stream().find("A chime"), std::string::npos);
    WebBrowser10BeforeNavigate2(player, "about:blank" + kContinue);
    EXPECT_NE(player.page().stream().find("Start room"), std::string::npos);
}

// Compares the whole href; a link switched off has lost its href and does not count.
bool HasLiveLink(const PageDocument& page, const std::string& href) {
    for (std::size_t i = 0; i < page.linkCount(); ++i)
        if (page.linkHref(i) == href) return true;
    return false;
}

struct LinkCase {
    const char* name;
    // What comes after about:blank in the address the click navigates to.
    std::string target;
};

// Found by GoogleTest by argument type; failures then print the name instead of the bytes of the
// struct.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// A link the timer added to the menu page, whose action or location only writes more.
class LinkAddedToTheMenu : public MenuCommands, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkAddedToTheMenu, followed_leavesTheIntroLinksLiveAndTheWayBack) {
    const std::string quest = (QuestDir() / "yard.pua").string();
    std::ofstream(quest, std::ios::binary)
        << "ontimer = 'call' before_loc = '' after_loc = ''\r\npln('Start room')\r\nendl\r\n"
           ":call\r\nact(\"pln('Rang')\", 'Ring') btn('yard', 'Yard')\r\nendl\r\n"
           ":yard\r\npln('In the yard')\r\nendl\r\n";
    FormCreate(player, {Program(), quest});
    MenuCommand(player);
    player.Tick();
    WebBrowser10BeforeNavigate2(player, "about:blank" + GetParam().target);
    EXPECT_TRUE(player.menu().shown());
    EXPECT_TRUE(HasLiveLink(player.page(), kContinue));
    // The followed link is spent while the intro's Continue link stays usable, so the player can
    // still get back to the game.
    EXPECT_FALSE(HasLiveLink(player.page(), GetParam().target));
    WebBrowser10BeforeNavigate2(player, "about:blank" + kContinue);
    EXPECT_NE(player.page().stream().find("Start room"), std::string::npos);
}

// A target with a leading colon is code to run; a bare one names a location of the quest.
INSTANTIATE_TEST_SUITE_P(Links, LinkAddedToTheMenu,
                         ::testing::Values(LinkCase{"action", ":pln('Rang')"}, LinkCase{"location", "yard"}),
                         test::ByName());

TEST_F(MenuCommands, menuWithoutTheIntroFile_showsTheErrorWithThePageAlreadyCleared) {
    StartWithQuest();
    std::filesystem::remove(ProgramDir() + "intro/intro.htm");
    MenuCommand(player);
    ASSERT_EQ(shell.errors.size(), 1u);
    // The game page is saved and cleared before the intro is read, so a failed read leaves it in
    // savedPage.
    EXPECT_FALSE(player.menu().savedPage().empty());
    EXPECT_EQ(player.page().stream().find("Start room"), std::string::npos);
}

TEST_F(MenuCommands, open_usesTheFilterAndLoadsTheChosenFileOrNothingOnCancel) {
    FormCreate(player, {Program()});
    std::string intro = player.page().stream();
    // No answer is queued, which the shell gives as a cancelled dialog: the page must stay.
    OpenCommand(player);
    ASSERT_EQ(shell.openDialogFilters.size(), 1u);
    EXPECT_EQ(shell.openDialogFilters[0], kFilter);
    EXPECT_EQ(player.page().stream(), intro);

    std::string quest = WriteQuest("walk.pua");
    shell.openDialogAnswers.push_back(quest);
    OpenCommand(player);
    EXPECT_EQ(player.quest().path(), quest);
    EXPECT_NE(player.page().stream().find("Start room"), std::string::npos);
}

TEST_F(MenuCommands, openOfAnUnreadableFile_showsTheErrorAndPlayGoesOn) {
    StartWithQuest();
    // A folder can be named like a quest but not read as one, and unlike missing read rights this
    // fails for root too.
    std::filesystem::create_directory(QuestDir() / "folder.pua");
    shell.openDialogAnswers.push_back((QuestDir() / "folder.pua").string());
    OpenCommand(player);
    EXPECT_EQ(shell.errors.size(), 1u);
}

TEST_F(MenuCommands, exit_closesTheWindow) {
    FormCreate(player, {Program()});
    ExitCommand(player);
    EXPECT_EQ(shell.closeWindowCalls, 1);
}

TEST_F(MenuCommands, fullScreenAnsweredNo_changesNothing) {
    FormCreate(player, {Program()});
    // Values unlike the screen's, so that a window left alone and one covering the screen can be
    // told apart. No answer is queued, which counts as No.
    shell.bounds = {100, 50, 800, 400};
    FullScreenCommand(player);
    ASSERT_EQ(shell.questions.size(), 1u);
    EXPECT_EQ(shell.questions[0], kQuestion);
    EXPECT_FALSE(player.screen().fullScreen());
    EXPECT_FALSE(shell.fullScreenStyle);
    EXPECT_EQ(shell.bounds, (WindowBounds{100, 50, 800, 400}));
}

TEST_F(MenuCommands, fullScreenInAndOut_coversTheScreenThenRestoresTheBounds) {
    FormCreate(player, {Program()});
    shell.bounds = {100, 50, 800, 400};
    // One yes for the way in and one for the way out.
    shell.confirmAnswers = {true, true};
    FullScreenCommand(player);
    EXPECT_TRUE(player.screen().fullScreen());
    EXPECT_TRUE(shell.fullScreenStyle);
    EXPECT_EQ(shell.bounds, shell.screen);
    EXPECT_EQ(player.screen().savedBounds(), (WindowBounds{100, 50, 800, 400}));
    FullScreenCommand(player);
    EXPECT_FALSE(player.screen().fullScreen());
    EXPECT_FALSE(shell.fullScreenStyle);
    EXPECT_EQ(shell.bounds, (WindowBounds{100, 50, 800, 400}));
}

}  // namespace
}  // namespace korvel::test
