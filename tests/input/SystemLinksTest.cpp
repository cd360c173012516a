// The intro page's links: open a quest, leave, go back to the game.
#include <gtest/gtest.h>

#include <string>

#include "input/LinkDispatch.h"
#include "input/SystemCommands.h"
#include "page/PageDocument.h"
#include "page/TextWriter.h"
#include "runtime/MenuPage.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/input/QuestFolder.h"
#include "tests/support/FakeShell.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// Follows the links of the intro page and checks the player and the fake shell afterwards. Open
// asks the shell for a file and loads it, exit closes the window, and continue writes the saved
// game page back. A command does not end the handling by itself: unless continue restores a page,
// the URL goes on to the general dispatch. No quest is loaded by the fixture, so tests that need
// an interpreter or page content without one set them up first.
const std::string kOpen = system_commands::kOpenQuest;
const std::string kExit = system_commands::kExit;
const std::string kContinue = system_commands::kContinue;

class SystemLinks : public ::testing::Test {
protected:
    SystemLinks() : player_(shell_, std::string(KORVEL_SOURCE_DIR) + "/") {
        // Only written here, not loaded. The quest sets current_loc itself so that a test can see
        // that value move into previous_loc.
        folder_.write("b.pua", "p('quest B') current_loc = 'b-start'\r\nendl\r\n");
    }
    // The view reports an intro page link as its href, on the blank page it is written into.
    static std::string FromIntro(const std::string& target) { return "about:blank" + target; }

    test::QuestFolder folder_;
    test::FakeShell shell_;
    Player player_;
};

TEST_F(SystemLinks, openLink_questChosen_loadsItAndStillPassesTheGeneralDispatch) {
    // The fake shell answers the open dialog from this list, so the answer must be there before
    // the click.
    shell_.openDialogAnswers.push_back(folder_.file("b.pua"));

    EXPECT_TRUE(WebBrowser10BeforeNavigate2(player_, FromIntro(kOpen)));

    ASSERT_EQ(shell_.openDialogFilters.size(), 1u);
    // Pairs of a shown name and a pattern, split by bars: quests as *.pua, then saved games as
    // *.sav.
    EXPECT_EQ(shell_.openDialogFilters[0], "Korvel \xEA\xE2\xE5\xF1\xF2|*.pua|"
                                           "\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5|*.sav");
    EXPECT_EQ(player_.quest().path(), folder_.file("b.pua"));
    EXPECT_NE(player_.page().stream().find("quest B"), std::string::npos);
    // No label of that name: previous_loc takes the new quest's current_loc.
    EXPECT_EQ(player_.host().GetGlobalText("previous_loc"), "b-start");
}

TEST_F(SystemLinks, openLink_dialogCancelled_loadsNothing) {
    // No answer was queued, which the fake shell treats as a cancelled dialog.
    EXPECT_TRUE(WebBrowser10BeforeNavigate2(player_, FromIntro(kOpen)));
    EXPECT_EQ(shell_.openDialogFilters.size(), 1u);
    EXPECT_TRUE(player_.quest().path().empty());
}

struct CommandCase {
    const char* name;
    std::string url;
    bool closes;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

// SystemLinks is already a googletest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SystemCommandName : public SystemLinks, public ::testing::WithParamInterface<CommandCase> {};

// A link target is no file path: its command is what follows its last backslash or colon.
TEST_P(SystemCommandName, exitTarget_closesTheWindowOnlyWhenItsCommandIsExit) {
    WebBrowser10BeforeNavigate2(player_, GetParam().url);
    EXPECT_EQ(shell_.closeWindowCalls, GetParam().closes ? 1 : 0);
}

// Whichever separator comes last decides: in a\b: the colon follows the backslash, and the command
// starts after it. A forward slash is no separator, so x/ before the exit name stays part of the
// command and nothing closes, just as with a slash after it.
INSTANTIATE_TEST_SUITE_P(
    Targets, SystemCommandName,
    ::testing::Values(CommandCase{"bare", kExit, true},
                      CommandCase{"blankPrefix", "about:blank" + kExit, true},
                      CommandCase{"aboutPrefix", "about:" + kExit, true},
                      CommandCase{"afterBackslash", "x\\" + kExit, true},
                      CommandCase{"windowsFolder", "C:\\korvel\\intro\\" + kExit, true},
                      CommandCase{"colonAfterBackslash", "a\\b:" + kExit, true},
                      CommandCase{"afterSlash", "x/" + kExit, false},
                      CommandCase{"slashAfterColon", "about:intro/" + kExit, false},
                      CommandCase{"textAfter", kExit + "/", false}),
    test::ByName());

TEST_F(SystemLinks, continueLink_savedPage_writesItBackAndEmptiesIt) {
    player_.CreateInterpreter();
    player_.writer().WriteHtml("intro page", true);
    // Keeping a page stands for the intro page being opened over a running game.
    player_.menu().Keep({"<p>game page</p>", std::nullopt});

    EXPECT_TRUE(WebBrowser10BeforeNavigate2(player_, FromIntro(kContinue)));

    // The whole stream is compared, so the game page must replace the intro text and not follow
    // it.
    EXPECT_EQ(player_.page().stream(), "<p>game page</p>");
    EXPECT_TRUE(player_.menu().savedPage().empty());
}

TEST_F(SystemLinks, continueLink_emptySavedPage_leavesThePage) {
    player_.CreateInterpreter();
    player_.writer().WriteHtml("game page", false);

    EXPECT_TRUE(WebBrowser10BeforeNavigate2(player_, FromIntro(kContinue)));

    EXPECT_EQ(player_.page().stream(), "game page");
}

TEST_F(SystemLinks, introPageAddress_givesTheCommandLineTheIntroColours) {
    player_.CreateInterpreter();
    // A page colour other than white, so the white expected below can only be the intro's own and
    // not the page's.
    player_.page().setBgColor("#102030");

    EXPECT_FALSE(WebBrowser10BeforeNavigate2(player_, player_.programDir() + "intro/intro.htm"));

    EXPECT_EQ(shell_.commandLineColors, (CommandLineColors{0xFFFFFF, 0xFFFFFF, 0x000000}));
}

}  // namespace
}  // namespace korvel
