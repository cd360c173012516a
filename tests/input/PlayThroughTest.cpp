// A small quest played click by click through the link dispatch, as the page reports
// its links: a location link, an included location, a code link, colours and images.
#include <gtest/gtest.h>

#include <string>

#include "input/LinkDispatch.h"
#include "page/Color.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/input/QuestFolder.h"
#include "tests/support/FakeShell.h"

namespace korvel {
namespace {

// Plays the manor fixture through the link dispatch and checks the page, the links, the globals
// and the shell after each click. The constructor loads the quest, so every test starts at the
// gate. Click follows only links that are still live, which makes the tests depend on links being
// killed and added correctly. The quest's moves global records the hooks, and the later tests
// change or remove files in the temporary folder between clicks to see what is read again.
const std::string kHall = "\xE7\xE0\xEB";  // the hall's label, in the quest's code page

class PlayThrough : public ::testing::Test {
protected:
    PlayThrough() : folder_("manor"), player_(shell_, std::string(KORVEL_SOURCE_DIR) + "/") {
        player_.LoadQuestFile(folder_.file("manor.pua"));
    }

    // Follows the page's link whose href is target, as the blank page reports it.
    bool Click(const std::string& target) {
        // Searches the live links first, so a test cannot follow a link that the page no longer
        // offers. ADD_FAILURE marks the test as failed but lets it run on, hence the explicit
        // return.
        for (std::size_t i = 0; i < player_.page().linkCount(); ++i) {
            if (player_.page().linkHref(i) == target)
                return WebBrowser10BeforeNavigate2(player_, "about:blank" + player_.page().linkHref(i));
        }
        ADD_FAILURE() << "no live link to " << target;
        return false;
    }
    std::vector<std::string> Links() const {
        std::vector<std::string> hrefs;
        for (std::size_t i = 0; i < player_.page().linkCount(); ++i)
            hrefs.push_back(player_.page().linkHref(i));
        return hrefs;
    }
    std::string Global(const char* name) const { return player_.host().GetGlobalText(name); }
    std::string Eval(const std::string& expression) {
        // Goes through a global because the host hands values out by global name; tostring makes a
        // boolean such as opened comparable as text.
        player_.host().RunChunk("eval_result = tostring(" + expression + ")");
        return Global("eval_result");
    }
    bool PageEndsWith(const std::string& text) const {
        return player_.page().stream().ends_with(text);
    }
    bool PageShows(const std::string& text) const {
        return player_.page().innerHtml().find(text) != std::string::npos;
    }
    // Returns a copy, so a line taken before a click can be compared after the quest's text has
    // been replaced.
    std::string FirstQuestLine() const { return std::string(player_.quest().text()[0]); }

    test::QuestFolder folder_;
    test::FakeShell shell_;
    Player player_;
};

// The leading colon makes the link run the rest as code. The whole code is the href, so this must
// match the fixture byte for byte, including the hall's label in the quest's code page.
const char kActTarget[] = ":opened = true; p('The door creaks.'); btn('\xE7\xE0\xEB', 'Enter now')";

TEST_F(PlayThrough, load_showsTheGateWithItsLinksAndImage) {
    EXPECT_TRUE(PageShows("At the gate."));
    EXPECT_EQ(Links(), (std::vector<std::string>{kHall, kActTarget}));
    ASSERT_EQ(player_.page().imageCount(), 1u);
    EXPECT_EQ(player_.page().imageSrc(0), folder_.folder() + "gate.png");
}

TEST_F(PlayThrough, locationLink_movesWithHooksAndKillsTheOldLinks) {
    EXPECT_TRUE(Click(kHall));

    EXPECT_EQ(Global("current_loc"), kHall);
    EXPECT_EQ(Global("previous_loc"), "");
    // A complete move leaves ">", the location's name and "<" in moves; the closing "<" shows that
    // the after hook ran.
    EXPECT_EQ(Global("moves"), ">" + kHall + "<");
    EXPECT_TRUE(PageShows("In the hall."));
    EXPECT_TRUE(PageEndsWith("[after]"));
    EXPECT_EQ(Links(), (std::vector<std::string>{"cellar", "gate"}));
    // The gate's links are still on the page, as text.
    EXPECT_TRUE(PageShows(">Enter</a>"));
    EXPECT_FALSE(PageShows("href=\"" + kHall + "\""));
}

TEST_F(PlayThrough, locationLink_commandLineTakesThePageColours) {
    Click(kHall);
    EXPECT_EQ(player_.page().bgColor(), "#000040");
    // The page's black text made readable on its navy.
    EXPECT_EQ(shell_.commandLineColors, (CommandLineColors{0x400000, 0x400000, 0x7A7A7A}));
}

TEST_F(PlayThrough, includedLocation_runsFromItsFileThenTheQuestTextIsTheQuestsAgain) {
    const std::string questFirstLine = FirstQuestLine();
    Click(kHall);
    Click("cellar");

    EXPECT_TRUE(PageShows("In the cellar."));
    EXPECT_TRUE(PageEndsWith("[after]"));
    EXPECT_EQ(Global("moves"), ">" + kHall + "<>cellar<");
    EXPECT_EQ(Global("previous_loc"), kHall);
    EXPECT_EQ(FirstQuestLine(), questFirstLine);
    // Moves add to the page, so the gate's image is still there at index 0 and the cellar's comes
    // second.
    ASSERT_EQ(player_.page().imageCount(), 2u);
    EXPECT_EQ(player_.page().imageSrc(1), folder_.folder() + "cellar.png");
    EXPECT_EQ(Links(), (std::vector<std::string>{kHall}));

    // The hall is a label of the quest file, so this move works only if the included file's text
    // has not stayed in place.
    Click(kHall);
    EXPECT_EQ(Global("current_loc"), kHall);
    EXPECT_EQ(Global("previous_loc"), "cellar");
}

TEST_F(PlayThrough, codeLink_runsItsCodeWithoutHooksAndOnlyItsNewLinkLives) {
    EXPECT_TRUE(Click(kActTarget));

    EXPECT_EQ(Eval("opened"), "true");
    EXPECT_TRUE(PageShows("The door creaks."));
    EXPECT_EQ(Global("moves"), "");
    // The hall was already linked before the click. A single entry shows that the old link died
    // and that the one written by the code took its place.
    EXPECT_EQ(Links(), (std::vector<std::string>{kHall}));

    Click(kHall);
    EXPECT_EQ(Global("moves"), ">" + kHall + "<");
}

TEST_F(PlayThrough, locationLink_readsTheQuestFileAgainFromDisk) {
    std::string text = folder_.read("manor.pua");
    // 12 is the length of "In the hall."; if the fixture lost that text, find would give npos and
    // replace would throw.
    text.replace(text.find("In the hall."), 12, "A new hall.");
    folder_.write("manor.pua", text);

    Click(kHall);

    EXPECT_TRUE(PageShows("A new hall."));
}

TEST_F(PlayThrough, includedFileGone_reportsItKeepsThePageAndSkipsTheMove) {
    Click(kHall);
    folder_.remove("cellar.pua");

    EXPECT_TRUE(Click("cellar"));

    EXPECT_EQ(shell_.errors.size(), 1u);
    EXPECT_TRUE(PageShows("In the hall."));
    EXPECT_TRUE(PageEndsWith("[after]"));
    EXPECT_FALSE(PageShows("In the cellar."));
    // The name without a closing "<" shows that the before hook ran and the after hook did not.
    // The "[after]" that ends the page is still the one from the move to the hall.
    EXPECT_EQ(Global("moves"), ">" + kHall + "<>cellar");
}

TEST_F(PlayThrough, questFileGoneAfterAnIncludedLocation_keepsTheQuestsText) {
    const std::string questFirstLine = FirstQuestLine();
    Click(kHall);
    // The cellar's own file is still there, so the location can run, but the quest's text can no
    // longer be read back from disk afterwards.
    folder_.remove("manor.pua");

    Click("cellar");

    // The before hook cannot read the quest file either: proc reports that too.
    EXPECT_FALSE(shell_.errors.empty());
    EXPECT_TRUE(PageShows("In the cellar."));
    EXPECT_EQ(FirstQuestLine(), questFirstLine);
}

}  // namespace
}  // namespace korvel
