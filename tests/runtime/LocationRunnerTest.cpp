/*
 * Checks how the lines of a location become one Lua chunk and what running that chunk does to the
 * page. The LocationChunk tests need only a QuestText; the others load a quest file and start a
 * location by its line number, counted from 0, or through proc. Loading already plays the quest
 * from its first line, so many quests here begin with endl to keep that first run empty. Errors in
 * a location end up as text in the page, and a finished run leaves a scroll among the page's
 * waiting operations.
 */
#include <gtest/gtest.h>

#include <string>

#include "page/PageDocument.h"
#include "runtime/LocationRunner.h"
#include "runtime/Quest.h"
#include "tests/runtime/RuntimeFixture.h"

namespace korvel {
namespace {

using test::RuntimeTest;

// Taking the operations empties the page's queue, and those that are not scrolls are dropped here,
// so a second call sees only what came after the first.
std::vector<PageOp> ScrollOps(PageDocument& page) {
    std::vector<PageOp> scrolls;
    for (PageOp& op : page.takeOps())
        if (op.kind == PageOp::Kind::ScrollBy) scrolls.push_back(op);
    return scrolls;
}

TEST(LocationChunk, wrapsCodeLinesSkippingBlanksAndLabelsUpToEndl) {
    QuestText text;
    text.SetLines({":start", "  a = 1  ", "", "\t", ":inner", "b = 2", " endl ", "c = 3"});
    EXPECT_EQ(LocationChunk(text, 0), "\r\nwhile true do\r\n  a = 1  \r\nb = 2\r\nbreak;\r\nend");
    EXPECT_EQ(LocationChunk(text, 7), "\r\nwhile true do\r\nc = 3\r\nbreak;\r\nend");
    EXPECT_EQ(LocationChunk(text, 8), "\r\nwhile true do\r\nbreak;\r\nend");
    EXPECT_EQ(LocationChunk(text, 100), "\r\nwhile true do\r\nbreak;\r\nend");
}

// Case and trailing characters count: ENDL and "endl;" are passed on as code.
TEST(LocationChunk, endlIsExactAfterTrimming) {
    QuestText text;
    text.SetLines({"ENDL", "endl;", "endl"});
    EXPECT_EQ(LocationChunk(text, 0), "\r\nwhile true do\r\nENDL\r\nendl;\r\nbreak;\r\nend");
}

TEST_F(RuntimeTest, runLocation_breakInsideIf_leavesTheLocationWithoutError) {
    LoadQuest("q.pua", "endl\n:loc\na = 1\nif a == 1 then break end\nb = 2\nendl");
    player_.RunLocation(1);
    EXPECT_EQ(Eval("a"), "1");
    EXPECT_EQ(Eval("b"), "nil");
    EXPECT_EQ(Page(), "");
}

TEST_F(RuntimeTest, runLocation_return_leavesTheLocation) {
    // The return sits in an if because Lua accepts it only as the last statement of a block; bare
    // in the middle, the chunk would not compile.
    LoadQuest("q.pua", "endl\n:loc\np('a')\nif true then return end\np('b')\nendl");
    player_.RunLocation(1);
    EXPECT_EQ(Page(), "a");
}

TEST_F(RuntimeTest, runLocation_noEndLine_runsOnThroughTheLocationsBelow) {
    LoadQuest("q.pua", ":first\np('1')\n:second\np('2')\nendl\n:third\np('3')\nendl");
    EXPECT_EQ(Page(), "12");
}

TEST_F(RuntimeTest, runLocation_syntaxErrorOnTheFirstCodeLine_reportsLine3) {
    LoadQuest("q.pua", "endl\n:loc\n\n   \nx = = 1\nendl");
    player_.RunLocation(1);
    const std::string page = Page();
    EXPECT_NE(page.find("[string \"...\"]:3:"), std::string::npos) << page;
    EXPECT_EQ(page.substr(page.size() - 5), "<br/>");
}

TEST_F(RuntimeTest, runLocation_runtimeErrorLater_countsOnlyChunkLines) {
    LoadQuest("q.pua", "endl\n:loc\na = 1\n\n:label\nb = 2\nerror('boom')\nendl");
    player_.RunLocation(1);
    EXPECT_NE(Page().find("]:5: boom<br/>"), std::string::npos) << Page();
}

TEST_F(RuntimeTest, runLocation_errorValuesOtherThanText_writeAnEmptyLine) {
    // A number counts as text. Level 0 keeps Lua from putting the position in front of the
    // message, and a zero byte ends it.
    const struct { const char* raise; const char* written; } cases[] = {
        {"error({})", "<br/>"}, {"error(nil)", "<br/>"}, {"error(print)", "<br/>"},
        {"error(true)", "<br/>"}, {"error(42, 0)", "42<br/>"}, {"error('a\\0b', 0)", "a<br/>"}};
    for (const auto& c : cases) {
        LoadQuest("q.pua", c.raise);
        EXPECT_EQ(Page(), c.written) << c.raise;
    }
}

TEST_F(RuntimeTest, runLocation_labelAndEndlOnly_writesNothingAndScrollsOnce) {
    LoadQuest("q.pua", "endl\n:empty\nendl");
    // Throws away the scroll left by the run at loading, so that only the run below is counted.
    player_.page().takeOps();
    player_.RunLocation(1);
    EXPECT_EQ(Page(), "");
    const auto scrolls = ScrollOps(player_.page());
    ASSERT_EQ(scrolls.size(), 1u);
    // The amount grows with the page: 3 elements would give 100 * (2 * 3 + 1) = 700.
    EXPECT_EQ(scrolls[0].index, 100 * (2 * player_.page().elementCount() + 1));
}

TEST_F(RuntimeTest, runLocation_nestedProc_eachRunScrollsAndTheOuterChunkIsKept) {
    folder_.write("inc.pua", ":inner\np('in')\nendl");
    LoadQuest("q.pua", "include('inc.pua')\nendl\n:outer\np('before')\nproc('inner')\np('after')\nendl");
    player_.page().takeOps();
    player_.RunLocation(2);
    EXPECT_EQ(Page(), "beforeinafter");
    // One scroll for the inner run and one for the outer.
    EXPECT_EQ(ScrollOps(player_.page()).size(), 2u);
    EXPECT_EQ(player_.quest().text()[0], "include('inc.pua')");
}

// The outer chunk is built before it starts, so its p('3') still runs after the file has been
// replaced underneath it.
TEST_F(RuntimeTest, runLocation_innerRunRewritesTheQuestFile_outerRunGoesOnWithItsChunk) {
    LoadQuest("q.pua",
              "endl\n:outer\np('1')\nproc('rewrite')\np('3')\nendl\n"
              ":rewrite\nlocal f = io.open(current, 'wb') f:write('endl\\n:outer\\np(\"new\")\\nendl') f:close()\n"
              "p('2')\nendl");
    Run("current = '" + player_.quest().path() + "'");
    player_.RunLocation(1);
    EXPECT_EQ(Page(), "123");
    Run("proc('outer')");  // the next run reads the file as it is now
    EXPECT_EQ(Page(), "123new");
}

TEST_F(RuntimeTest, runLocation_endlessProcRecursion_endsInAnErrorInThePage) {
    LoadQuest("q.pua", "endl\n:loop\ndepth = (depth or 0) + 1\nproc('loop')\nendl");
    player_.RunLocation(1);
    EXPECT_NE(Page().find("too deep"), std::string::npos);
    // The counter stops at the limit because the call that would go one deeper is refused before
    // its code runs. The depth must be back at 0 afterwards, or the next run would have fewer
    // levels left.
    EXPECT_EQ(Eval("depth"), std::to_string(kMaxLocationDepth));
    EXPECT_EQ(player_.locationDepth(), 0);
    player_.page().takeOps();
    player_.RunLocation(1);  // the player is still in working order
    EXPECT_EQ(ScrollOps(player_.page()).size(), static_cast<std::size_t>(kMaxLocationDepth));
}

// execstring swallows the error that ends the recursion, so the page says nothing; what counts is
// that several levels ran and the interpreter still answers.
TEST_F(RuntimeTest, runLocation_endlessRecursionThroughExecstring_noCrash) {
    LoadQuest("q.pua", "endl\n:loop\nn = (n or 0) + 1\nexecstring(\"proc('loop')\")\nendl\n"
                       ":deep\nm = (m or 0) + 1\nexecstring('execstring(\"proc([[deep]])\")')\nendl");
    player_.RunLocation(1);
    player_.RunLocation(5);
    EXPECT_GT(std::stoi(Eval("n")), 10);
    EXPECT_GT(std::stoi(Eval("m")), 10);
    EXPECT_EQ(Eval("1 + 1"), "2");
}

}  // namespace
}  // namespace korvel
