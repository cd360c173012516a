// How a followed link's URL is read: decoding, prefixes, lookups and the hooks.
#include <gtest/gtest.h>

#include <string>

#include "input/LinkDispatch.h"
#include "input/SystemCommands.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/input/QuestFolder.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeShell.h"

namespace korvel {
namespace {

// Sends URLs to WebBrowser10BeforeNavigate2 and checks what each one did to a small quest. The
// quest is loaded afresh for every case and keeps a log of the locations and hooks that ran. A URL
// either names a location, carries code after a colon, is a system command, or is a page address
// that the browser may open itself. The return value, the two location globals, the log and the
// number of live links together tell these outcomes apart.
const std::string kContinue = system_commands::kContinue;
const std::string kExit = system_commands::kExit;

// Every location notes its run in `log`; the hooks note theirs around it. The first
// location leaves two links on the page.
const std::string kQuest =
    "log = ''\r\n"
    "p('first page')\r\n"
    "btn('room', 'Room') btn('nowhere', 'Nowhere')\r\n"
    "endl\r\n"
    ":common\r\nlog = log .. 'before:' .. current_loc\r\nendl\r\n"
    ":common1\r\nlog = log .. '|after'\r\nendl\r\n"
    ":room\r\nlog = log .. '|room'\r\nendl\r\n"
    ":my room\r\nlog = log .. '|my room'\r\nendl\r\n"
    ":a&b\r\nlog = log .. '|a&b'\r\nendl\r\n"
    ":x&lt;y\r\nlog = log .. '|x&lt;y'\r\nendl\r\n"
    ":x<y\r\nlog = log .. '|x<y'\r\nendl\r\n"
    ":" + kContinue + "\r\nlog = log .. '|continue label'\r\nendl\r\n"
    ":room\r\nlog = log .. '|second room'\r\nendl\r\n";

struct UrlCase {
    const char* name;
    std::string url;
    // The expected return value: true stops the browser from navigating, false lets it open the
    // blank or intro page.
    bool cancel;
    std::string currentLoc;
    // Shows whether the URL got as far as the label lookup: "here" means it did, even when no
    // label matched, and "earlier" means it was handled or let through before that.
    std::string previousLoc;
    std::string log;
    std::size_t liveLinks;  // of the two on the page before the click
};

// Found by googletest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class DispatchRules : public ::testing::TestWithParam<UrlCase> {
protected:
    DispatchRules() : folder_(), player_(shell_, std::string(KORVEL_SOURCE_DIR) + "/") {
        folder_.write("rules.pua", kQuest);
        player_.LoadQuestFile(folder_.file("rules.pua"));
        // Set after the load so that the start values are known. They differ from each other,
        // which shows whether previous_loc was taken from current_loc or left alone.
        player_.host().SetGlobalText("current_loc", "here");
        player_.host().SetGlobalText("previous_loc", "earlier");
    }

    test::QuestFolder folder_;
    test::FakeShell shell_;
    Player player_;
};

TEST_P(DispatchRules, followedUrl_isReadAsItsCommand) {
    const UrlCase& c = GetParam();
    std::string url = c.url;
    // The address depends on the player's program folder, which the case table cannot know, so the
    // table holds a marker instead.
    if (url == "<intro>") url = player_.programDir() + "intro/intro.htm";

    bool cancel = WebBrowser10BeforeNavigate2(player_, url);

    EXPECT_EQ(cancel, c.cancel);
    EXPECT_EQ(player_.host().GetGlobalText("current_loc"), c.currentLoc);
    EXPECT_EQ(player_.host().GetGlobalText("previous_loc"), c.previousLoc);
    EXPECT_EQ(player_.host().GetGlobalText("log"), c.log);
    EXPECT_EQ(player_.page().linkCount(), c.liveLinks);
    EXPECT_NE(player_.page().stream().find("first page"), std::string::npos) << "page kept";
}

// The before hook already sees the new current_loc, hence "before:room" and not "before:here". The
// quest has two room labels and the first one wins, so "second room" must not appear.
const std::string kMoved = "before:room|room|after";

// Entities are decoded once, with the ampersand last: x&amp;lt;y becomes x&lt;y and stays so,
// although the quest also has a label x<y that a second decoding would reach. Code links kill the
// old links even when the code does not compile, and what ran before a runtime error stays, so log
// is "x". Exit, and continue with no saved page, still go on to the label lookup; the quest has a
// label with the continue command's name, so that case ends in a real move.
INSTANTIATE_TEST_SUITE_P(
    Urls, DispatchRules,
    ::testing::Values(
        UrlCase{"blankPrefix", "about:blankroom", true, "room", "here", kMoved, 0},
        UrlCase{"aboutPrefix", "about:room", true, "room", "here", kMoved, 0},
        UrlCase{"bareName", "room", true, "room", "here", kMoved, 0},
        UrlCase{"encodedSpace", "about:blankmy%20room", true, "my room", "here",
                "before:my room|my room|after", 0},
        UrlCase{"ampersandEntity", "about:blanka&amp;b", true, "a&b", "here",
                "before:a&b|a&b|after", 0},
        UrlCase{"ampersandDecodedLast", "x&amp;lt;y", true, "x&lt;y", "here",
                "before:x&lt;y|x&lt;y|after", 0},
        UrlCase{"lessThanEntity", "x&lt;y", true, "x<y", "here", "before:x<y|x<y|after", 0},
        UrlCase{"letterCaseDiffers", "about:blankRoom", true, "here", "here", "", 2},
        UrlCase{"unknownLabel", "about:blankcellar", true, "here", "here", "", 2},
        UrlCase{"webAddress", "http://example.com/room", true, "here", "here", "", 2},
        UrlCase{"blankPage", "about:blank", false, "here", "earlier", "", 2},
        UrlCase{"introPage", "<intro>", false, "here", "earlier", "", 2},
        UrlCase{"emptyAfterPrefixes", "about:blankabout:blank", false, "here", "earlier", "", 2},
        UrlCase{"aboutOnly", "about:", false, "here", "earlier", "", 2},
        UrlCase{"actionLink", "about:blank:log = log .. '|act'", true, "here", "earlier",
                "|act", 0},
        UrlCase{"actionWithEntities", ":log = log .. &apos;|&lt;act&gt;&apos;", true, "here",
                "earlier", "|<act>", 0},
        UrlCase{"actionSyntaxError", "about:blank:log = = 1", true, "here", "earlier", "", 0},
        UrlCase{"actionRuntimeError", ":log = 'x' error('boom')", true, "here", "earlier", "x",
                0},
        UrlCase{"exitPassesOn", kExit, true, "here", "here", "", 2},
        UrlCase{"continueWithEmptySavedPagePassesOn", "about:blank" + kContinue, true,
                kContinue, "here", "before:" + kContinue + "|continue label|after", 0}),
    test::ByName());

}  // namespace
}  // namespace korvel
