/*
 * Drives the functions that quests call from their scripts and checks what comes back to the
 * script, the page and the shell. A test hands Lua code to Run, or an expression to Eval, which
 * gives its value as text; texts with bytes above 127 travel through SetGlobalText and
 * GetGlobalText instead. Page() is the written stream since the test began, so successive calls in
 * one test add up in it. Tests of include and proc first put files in the temporary folder, as
 * both read from disk. The rnd tests replace the generator's seed source so that the draws can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "page/PageDocument.h"
#include "runtime/Quest.h"
#include "runtime/Random.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"

namespace korvel {
namespace {

using test::RuntimeTest;

// Only texts and numbers are joined; nil, booleans, tables and functions add nothing, so (1.5,
// true, {}, print, 'x') gives "1.5x".
TEST_F(RuntimeTest, contact_joinsArgumentsAsLuaTolstringDoes) {
    EXPECT_EQ(Eval("contact('a', nil, 3, 'b')"), "a3b");
    EXPECT_EQ(Eval("contact(1.5, true, {}, print, 'x')"), "1.5x");
    // The doubled backslash leaves the escape to Lua, which makes a real zero byte. The argument
    // ends there, so "a" and "c" are joined and the length is 2, not 4.
    EXPECT_EQ(Eval("#contact('a\\0b', 'c')"), "2");
    EXPECT_EQ(Eval("contact()"), "");
}

// Every byte 1-255 through both functions, against the byte rule of the code page.
TEST_F(RuntimeTest, caseFunctions_changeOnlyTheLatinAndCyrillicRuns) {
    std::string all;
    // Starting at 1 puts byte b at index b - 1, which the comparisons below rely on. Zero is left
    // out because an argument ends at it.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    player_.host().SetGlobalText("all", all);
    Run("up = uppercaseR(all) low = lowercaseR(all)");
    const std::string up = player_.host().GetGlobalText("up"), low = player_.host().GetGlobalText("low");
    ASSERT_EQ(up.size(), all.size());
    ASSERT_EQ(low.size(), all.size());
    for (int b = 1; b < 256; ++b) {
        // Both runs lie 0x20 from their other case: 0x61 becomes 0x41 and 0xE0 becomes 0xC0. A
        // byte outside them, such as 0xB8, must come back as it went in.
        const int upper = (b >= 0x61 && b <= 0x7A) || b >= 0xE0 ? b - 0x20 : b;
        const int lower = (b >= 0x41 && b <= 0x5A) || (b >= 0xC0 && b <= 0xDF) ? b + 0x20 : b;
        // Plain char may be signed, in which case 0xC0 would compare as -64 without the cast.
        EXPECT_EQ(static_cast<unsigned char>(up[b - 1]), upper) << b;
        EXPECT_EQ(static_cast<unsigned char>(low[b - 1]), lower) << b;
    }
}

TEST_F(RuntimeTest, caseFunctions_russianExamples) {
    // "Привет, мир!" -> "ПРИВЕТ, МИР!"; "ЁЛКА" -> "Ёлка"
    player_.host().SetGlobalText("hello", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!");
    player_.host().SetGlobalText("tree", "\xA8\xCB\xCA\xC0");
    // Lua reads \184 as a decimal escape, the byte 0xB8.
    Run("a = uppercaseR(hello) b = lowercaseR(tree) c = uppercaseR('\\184')");
    EXPECT_EQ(player_.host().GetGlobalText("a"), "\xCF\xD0\xC8\xC2\xC5\xD2, \xCC\xC8\xD0!");
    EXPECT_EQ(player_.host().GetGlobalText("b"), "\xA8\xEB\xEA\xE0");
    EXPECT_EQ(player_.host().GetGlobalText("c"), "\xB8");  // ё stays
    // The arguments are joined by the same rule as in contact before the case changes, so the nil
    // drops out.
    EXPECT_EQ(Eval("uppercaseR('ab', 1, nil, 'c')"), "AB1C");
}

// The last argument of set is the value and those before it are joined into the name: set('room',
// 2, true) stores true in room2. The name need not be a valid Lua identifier, as a.b shows.
TEST_F(RuntimeTest, getAndSet_useTheJoinedTextAsOneGlobalName) {
    Run("set('room', 2, true)");
    EXPECT_EQ(Eval("room2"), "true");
    EXPECT_EQ(Eval("get('room', 2)"), "true");
    Run("set('a.b', {1})");
    EXPECT_EQ(Eval("type(_G['a.b'])"), "table");
    EXPECT_EQ(Eval("type(get('a.b'))"), "table");
    // A lone argument is the value, which leaves an empty name.
    Run("set('only')");
    EXPECT_EQ(Eval("_G['']"), "only");
    Run("set()");  // no name, no value: nothing happens
    EXPECT_EQ(Eval("get('nothing', 'here')"), "nil");
}

// The pieces are joined before compiling, so the first call runs "x = 1 + 1". Syntax errors,
// raised errors and returned values all leave no trace, neither in x nor in the page, unlike
// errors in a location.
TEST_F(RuntimeTest, execstring_runsInTheSameGlobalsAndSwallowsErrors) {
    Run("execstring('x = ', 1, ' + 1')");
    EXPECT_EQ(Eval("x"), "2");
    Run("execstring('this does not compile') execstring('error(\"boom\")') execstring('return 1, 2')");
    EXPECT_EQ(Eval("x"), "2");
    EXPECT_EQ(Page(), "");
}

// The fake shell hands out the queued answer once; with the queue empty it acts as a cancelled
// box, and the default comes back as text. Without arguments the result is still a string, never
// nil.
TEST_F(RuntimeTest, input_showsCaptionPromptDefaultAndReturnsTheAnswer) {
    shell_.inputAnswers.push_back("Ivan");
    EXPECT_EQ(Eval("input('Name', 'Your name?', 'nobody')"), "Ivan");
    ASSERT_EQ(shell_.inputRequests.size(), 1u);
    EXPECT_EQ(shell_.inputRequests[0].caption, "Name");
    EXPECT_EQ(shell_.inputRequests[0].prompt, "Your name?");
    EXPECT_EQ(shell_.inputRequests[0].defaultText, "nobody");
    EXPECT_EQ(Eval("input('c', 'p', 5)"), "5");  // cancelled: the default
    EXPECT_EQ(Eval("type(input())"), "string");
}

// rnd with a known seed: the seed source below gives 0xFFFFFFFF, so the one draw
// sets the seed to 4160191484 and R(n) = 4160191484 * n >> 32.
class Rnd : public RuntimeTest {
protected:
    void FixSeed(std::uint32_t seed) {
        // The seed is captured by value because the source is called long after FixSeed has
        // returned; the counter is reached through this.
        player_.random().setSeedSource([this, seed] {
            ++reseeds_;
            return seed;
        });
    }
    int reseeds_ = 0;
};

TEST_F(Rnd, fixedSeed_drawsTheExpectedNumbers) {
    FixSeed(0xFFFFFFFFu);
    // The draw is about 0.9686 of the range, and the fraction is cut off. rnd(6) is 5.81, so 5;
    // rnd(10, 4) swaps its bounds and gives 4 + 5 = 9. Halves round to the even number first: 2.5
    // counts as 2 and gives 1, 3.5 counts as 4 and gives 3. A table counts as no argument, which
    // gives the bare fraction.
    const struct { const char* call; const char* value; } cases[] = {
        {"rnd(6)", "5"},      {"rnd(1, 7)", "6"},  {"rnd(10, 4)", "9"},  {"rnd(3, 3)", "3"},
        {"rnd(0)", "0"},      {"rnd(2.5)", "1"},   {"rnd(3.5)", "3"},    {"rnd('6')", "5"},
        {"rnd(-6)", "-5"},    {"rnd({})", "0.96862006094307"}, {"rnd()", "0.96862006094307"}};
    for (const auto& c : cases) EXPECT_EQ(Eval(c.call), c.value) << c.call;
    EXPECT_EQ(reseeds_, 11);  // reseeded on every call
}

TEST_F(Rnd, manySeeds_resultsStayWithinTheirBounds) {
    // The upper bound is never drawn: rnd(1, 6) ends at 5, and rnd(-3) runs from -2 to 0. The last
    // case spans 4294967295, more than a signed 32-bit difference can hold.
    const struct { const char* call; double low, high; } cases[] = {
        {"rnd(1, 6)", 1, 5}, {"rnd(6, 1)", 1, 5}, {"rnd(2.5)", 0, 1}, {"rnd(3.5)", 0, 3},
        {"rnd(-3)", -2, 0},  {"rnd()", 0, 0.9999999999}, {"rnd(-2147483648, 2147483647)", -2147483648.0, 2147483646.0}};
    for (std::uint32_t seed : {0u, 1u, 2u, 12345u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
        FixSeed(seed);
        for (const auto& c : cases) {
            const double value = std::stod(Eval(c.call));
            EXPECT_GE(value, c.low) << c.call << " seed " << seed;
            EXPECT_LE(value, c.high) << c.call << " seed " << seed;
        }
    }
}

TEST_F(RuntimeTest, p_eachArgumentIsItsOwnWriteEvenEmpty) {
    // With usefont true a write gets a styled span of its own, and the nil still makes an empty
    // one.
    Run("usefont = true p('a', 1, nil)");
    const std::string span = "<span style=\"font-weight:normal;font-style:normal;font-size:16px; "
                             "color:#000000; TEXT-DECORATION:none;\">";
    EXPECT_EQ(Page(), span + "a</span>" + span + "1</span>" + span + "</span>");
}

TEST_F(RuntimeTest, pAndPln_unstyledTextsBreaksAndNoArguments) {
    // Without arguments both functions write nothing. pln ends each argument with <br/>, while a
    // newline inside a text becomes <br>, so 'y\nz' is written as y<br>z<br/>.
    Run("p() pln() p('a\\0b', 2.5) pln('x', 'y\\nz')");
    EXPECT_EQ(Page(), "a2.5x<br/>y<br>z<br/>");
}

TEST_F(RuntimeTest, cls_thenP_showsOnlyTheNewText) {
    Run("p('old') cls() p('new')");
    EXPECT_EQ(Page(), "new");
}

// Relative sources get the quest's folder in front and absolute ones stay. The second call finds
// only absolute paths, so the folder is not added twice; its arguments make no difference.
TEST_F(RuntimeTest, showimages_repairsAgainstTheQuestFolderAndTwiceChangesNothing) {
    LoadQuest("q.pua", "");
    Run("p('<img src=\"a.png\"><img src=\"/abs/b.png\"><img src=\"c.png\">') showimages()");
    EXPECT_EQ(player_.page().imageSrc(0), folder_.folder() + "a.png");
    EXPECT_EQ(player_.page().imageSrc(1), "/abs/b.png");
    EXPECT_EQ(player_.page().imageSrc(2), folder_.folder() + "c.png");
    Run("showimages(1, 2)");
    EXPECT_EQ(player_.page().imageSrc(0), folder_.folder() + "a.png");
}

TEST_F(RuntimeTest, mainProcess_handlesWaitingEvents) {
    Run("main.process() main.process(1)");
    EXPECT_EQ(shell_.processEventsCalls, 2);
}

TEST_F(RuntimeTest, include_addsTrimmedLabelsWithTheNameAsPassed) {
    folder_.write("sub/inc.pua", "p('never run')\n   :cave   \n:hall\nendl");
    const std::string quest = LoadQuest("q.pua", "include('sub\\\\inc.pua')\n:hall\nendl");
    ASSERT_EQ(player_.quest().labels().size(), 3u);
    EXPECT_EQ(player_.quest().labels()[1].label, ":cave");
    EXPECT_EQ(player_.quest().labels()[1].file, "sub\\inc.pua");
    EXPECT_EQ(player_.quest().labels()[1].line, 1);
    EXPECT_EQ(player_.quest().labels().FindLabelLine("hall"), 1);  // the quest's own comes first
    EXPECT_EQ(player_.quest().text().size(), 3u);
    EXPECT_EQ(player_.quest().text()[0], "include('sub\\\\inc.pua')");
    EXPECT_EQ(Page(), "");
    Run("include('sub/inc.pua')");  // appended again, not compared
    EXPECT_EQ(player_.quest().labels().size(), 5u);
}

TEST_F(RuntimeTest, include_unreadableFile_addsNothingAndTheQuestPlaysOn) {
    LoadQuest("q.pua", "endl\n:hall\np('hall')\nendl");
    Run("include('missing.pua')");
    // The failure goes to the shell as an error message and leaves both the label list and the
    // page alone.
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_NE(shell_.errors[0].find("missing.pua"), std::string::npos);
    EXPECT_EQ(player_.quest().labels().size(), 1u);
    Run("proc('hall')");
    EXPECT_EQ(Page(), "hall");
}

TEST_F(RuntimeTest, proc_labelOfAnIncludedFile_runsItThenTheQuestTextIsTheQuestsAgain) {
    folder_.write("inc.pua", "endl\n:cellar\np('cellar ', current_loc)\nendl");
    LoadQuest("q.pua", "include('inc.pua') current_loc = 'hall'\nendl\n:hall\nendl");
    // The first and third calls both mean cellar, as the pieces of a name are joined; the unknown
    // label does nothing. proc does not set current_loc, so the text printed from the cellar still
    // says hall.
    Run("proc('cellar') proc('nowhere') proc('cel', 'lar')");
    EXPECT_EQ(Page(), "cellar hallcellar hall");
    EXPECT_EQ(player_.quest().text().size(), 4u);
    EXPECT_EQ(player_.quest().text()[0], "include('inc.pua') current_loc = 'hall'");
    EXPECT_EQ(player_.host().GetGlobalText("current_loc"), "hall");
}

// The file is rewritten with its labels on the same lines, so the stored line number still fits
// when the second proc reads it.
TEST_F(RuntimeTest, proc_readsTheFileAgain_changesOnDiskShow) {
    const std::string path = LoadQuest("q.pua", "endl\n:a\np('old')\nendl");
    Run("proc('a')");
    folder_.write("q.pua", "endl\n:a\np('new')\nendl");
    Run("proc('a')");
    EXPECT_EQ(Page(), "oldnew");
}

}  // namespace
}  // namespace korvel
