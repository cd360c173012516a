/*
 * Checks how files are told apart, how a digit is parted from a following word, and what a load
 * does to the player. Most tests write a file into the temporary folder, load it, and then read
 * the page stream, the label table, Lua globals and the calls the fake shell has recorded. A name
 * ending in exactly ".pua" loads as a quest with labels, caption and command line; another name
 * loads in script mode, which keeps the quest's path and labels. The last tests ask for a load
 * while Lua is running, through the shell's onProcessEvents that main.process() reaches, and check
 * that it waits.
 */
#include <gtest/gtest.h>

#include <string>

#include "page/Color.h"
#include "page/PageDocument.h"
#include "runtime/Quest.h"
#include "runtime/QuestLoader.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"

namespace korvel {
namespace {

using test::RuntimeTest;

// Both kinds of slash separate folders, so the dot in "dir.pua/quest" does not count. Case and a
// trailing blank matter, and a bare ".pua" is a quest.
TEST(IsQuestFile, extensionAfterTheLastSeparatorIsExactlyDotPua) {
    const struct { const char* path; bool quest; } cases[] = {
        {"quest.pua", true},       {"quest.PUA", false},     {"/a/b.c/quest.pua", true},
        {"dir.pua/quest", false},  {"C:\\q\\quest.pua", true}, {"c:quest.pua", true},
        {"save.sav", false},       {"quest.pua.bak", false}, {"quest", false},
        {".pua", true},            {"x.pua ", false}};
    for (const auto& c : cases) EXPECT_EQ(IsQuestFile(c.path), c.quest) << c.path;
}

// The character before the digit decides: "x=10end" is split because a digit precedes the 0, while
// "1then" has nothing before it and "a=1,2b" has a comma, so both stay. An underscore counts as a
// letter, the byte \xE0 does not.
TEST(DigitSpacing, blankAfterADigitBetweenOperatorOrDigitAndLetter) {
    const struct { const char* line; const char* spaced; } cases[] = {
        {"if a==1then", "if a==1 then"}, {"x=10end", "x=10 end"}, {"a=(1)", "a=(1)"},
        {"t[1]", "t[1]"},                {"x=0x1F", "x=0 x1F"},   {"a=5then", "a=5 then"},
        {"1then", "1then"},              {"a=1,2b", "a=1,2b"},    {"a=1\xE0", "a=1\xE0"},
        {"x=2_", "x=2 _"},               {"x=2{", "x=2{"},        {"a<3and", "a<3 and"},
        {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(DigitSpacing(c.line), c.spaced) << c.line;
}

// A label line does not end a location, so the run goes on through ":hall" and stops at endl,
// before p('never').
TEST_F(RuntimeTest, loadQuest_setsCaptionPathCommandLineAndRunsTheFirstLocation) {
    const std::string path = LoadQuest("manor.pua", "p('top')\n:hall\np('hall')\nendl\np('never')");
    EXPECT_EQ(shell_.Caption(),
              "Korvel GUI; \xCA\xE2\xE5\xF1\xF2: manor.pua; \xCD\xE0\xE6\xEC\xE8\xF2\xE5 Esc "
              "\xE4\xEB\xFF \xE2\xFB\xF5\xEE\xE4\xE0 \xE2 \xEC\xE5\xED\xFE.");
    EXPECT_EQ(player_.quest().path(), path);
    EXPECT_FALSE(player_.quest().scriptMode());
    EXPECT_TRUE(shell_.commandLineVisible);
    EXPECT_EQ(Page(), "tophall");
}

TEST_F(RuntimeTest, loadQuest_hookVariablesHaveTheirDefaults) {
    LoadQuest("q.pua", "");
    const struct { const char* name; const char* value; } hooks[] = {
        {"current_loc", ""},         {"previous_loc", ""},       {"mouse_event", ""},
        {"onmouse", "mouseloc"},     {"before_loc", "common"},   {"after_loc", "common1"},
        {"key_pressed", "presskey"}, {"oninput", "inputloc"},    {"ontimer", "on_timer"}};
    for (const auto& h : hooks) {
        // Asking Lua for the type shows that an empty default is a string and not nil.
        EXPECT_EQ(Eval("type(" + std::string(h.name) + ")"), "string") << h.name;
        EXPECT_EQ(player_.host().GetGlobalText(h.name), h.value) << h.name;
    }
    EXPECT_EQ(Eval("console"), "false");
    EXPECT_EQ(Eval("usefont"), "false");
}

TEST_F(RuntimeTest, loadQuest_labelTableKeepsTrimmedLabelsFileAndLine) {
    const std::string path = LoadQuest("q.pua", "\t :hall \r\n:  x\nendl\n:hall\n:\n");
    ASSERT_EQ(player_.quest().labels().size(), 4u);
    EXPECT_EQ(player_.quest().labels()[0].label, ":hall");
    EXPECT_EQ(player_.quest().labels()[0].file, path);
    EXPECT_EQ(player_.quest().labels()[1].label, ":  x");
    EXPECT_EQ(player_.quest().labels()[3].label, ":");
    EXPECT_EQ(player_.quest().labels().FindLabelLine("hall"), 0);  // the upper of two wins
    EXPECT_EQ(player_.quest().labels().FindLabelLine("  x"), 1);
    EXPECT_EQ(player_.quest().labels().FindLabelLine(""), 4);
}

TEST_F(RuntimeTest, loadQuest_secondQuest_replacesLabelsAndGlobals) {
    LoadQuest("a.pua", "only_a = 1\nendl\n:onlyA\nendl\n:both\nendl");
    const std::string b = LoadQuest("b.pua", "endl\n:both\nendl");
    EXPECT_EQ(player_.quest().labels().FindLabelLine("onlyA"), -1);
    EXPECT_EQ(player_.quest().labels().FindLabelLine("both"), 1);
    EXPECT_EQ(player_.quest().labels()[0].file, b);
    EXPECT_EQ(Eval("only_a"), "nil");
}

TEST_F(RuntimeTest, loadQuest_restartAfterTheFileChanged_labelsFollowTheFile) {
    const std::string path = LoadQuest("q.pua", ":a\nendl");
    folder_.write("q.pua", "\n\n:b\nendl");
    player_.LoadQuestFile(path);
    EXPECT_EQ(player_.quest().labels().FindLabelLine("a"), -1);
    EXPECT_EQ(player_.quest().labels().FindLabelLine("b"), 2);
}

// The first load has no timer to stop; the second stops the old one before the count of starts
// reaches two, so timers do not pile up.
TEST_F(RuntimeTest, loadQuest_timer_exactlyOneRunsAfterEachLoad) {
    EXPECT_TRUE(shell_.timerStarts.empty());
    LoadQuest("q.pua", "");
    EXPECT_EQ(shell_.timerStarts, std::vector<int>{500});
    EXPECT_EQ(shell_.timerStops, 0);
    LoadQuest("q.pua", "");
    EXPECT_EQ(shell_.timerStarts.size(), 2u);
    EXPECT_EQ(shell_.timerStops, 1);
    EXPECT_TRUE(shell_.timerRunning);
}

// The quest opens with endl so that the load itself prints nothing. ontimer is looked up at each
// tick, and a name without a label, as 'none', runs nothing and reports nothing on the page.
TEST_F(RuntimeTest, tick_runsTheLocationNamedByOntimer) {
    LoadQuest("q.pua", "endl\n:on_timer\np('tick')\nendl\n:other\np('other')\nendl");
    player_.Tick();
    player_.Tick();
    EXPECT_EQ(Page(), "ticktick");
    Run("ontimer = 'other'");
    player_.Tick();
    Run("ontimer = 'none'");
    player_.Tick();
    EXPECT_EQ(Page(), "ticktickother");
}

// The shell's colours have red in the lowest byte, so the page's #102030 arrives as 0x302010, and
// 0x92877C is #7C8792 in the page's notation.
TEST_F(RuntimeTest, loadQuest_afterTheFirstLocation_imagesRepairedAndCommandLineColoured) {
    LoadQuest("q.pua", "p('<body bgcolor=\"#102030\" text=\"#405060\"><img src=\"pic.png\">')");
    ASSERT_EQ(player_.page().imageCount(), 1u);
    EXPECT_EQ(player_.page().imageSrc(0), folder_.folder() + "pic.png");
    // The page's text (#405060) reads at 2:1 there: the line's is the nearest at 4.5:1.
    EXPECT_EQ(shell_.commandLineColors, (CommandLineColors{0x302010, 0x302010, 0x92877C}));
}

// The extension alone switches the mode, before the file is found missing. The interpreter and the
// page stay as they were.
TEST_F(RuntimeTest, loadQuest_noSuchFile_onlyModeAndCommandLineChange) {
    LoadQuest("q.pua", "p('kept') game = 1");
    player_.LoadQuestFile(folder_.file("missing.sav"));
    EXPECT_TRUE(player_.quest().scriptMode());
    EXPECT_FALSE(shell_.commandLineVisible);
    EXPECT_EQ(Page(), "kept");
    EXPECT_EQ(Eval("game"), "1");
    EXPECT_TRUE(shell_.errors.empty());
}

// The page is searched, not compared, because script mode puts a style before the text and an
// input field after it.
TEST_F(RuntimeTest, loadQuest_capitalExtension_playsInScriptMode) {
    LoadQuest("quest.PUA", "p('script')");
    EXPECT_TRUE(player_.quest().scriptMode());
    EXPECT_NE(Page().find("script"), std::string::npos);
}

TEST_F(RuntimeTest, scriptMode_runsTheWholeFileAfterTheStyleAndEndsWithTheInputField) {
    const std::string quest = LoadQuest("q.pua", ":hall\nendl");
    const auto captions = shell_.captions;
    // Set in the game that is running, to show that the load does not take it over: the page below
    // still opens with the font span.
    Run("usefont = false");
    // Both lines need the blank that script mode adds. "x=10end_value = 1" becomes "x=10 end_value
    // = 1", two assignments; without it Lua would read "10end_value" as one malformed number.
    LoadQuest("game.sav", "usefont = false\nif 1==1then p('spaced') end\nx=10end_value = 1\n");
    EXPECT_TRUE(player_.quest().scriptMode());
    EXPECT_FALSE(shell_.commandLineVisible);
    EXPECT_EQ(shell_.captions, captions);
    EXPECT_EQ(player_.quest().path(), quest);
    EXPECT_EQ(player_.quest().labels().FindLabelLine("hall"), 0);
    const std::string page = Page();
    EXPECT_EQ(page.find("<span style=\"font-weight:normal;font-style:normal;font-size:16px; color:#000000; "
                        "TEXT-DECORATION:none;\"><style type=\"text-css\">td,body,html{font-family:times "
                        "new roman}</style></span><br/>"),
              0u)
        << page;
    EXPECT_NE(page.find("spaced"), std::string::npos);
    EXPECT_EQ(Eval("x"), "10");
    const std::string field = "<br>><input type=\"text\" class=\"input1\" style=\"width:90%;border:none;"
                              "background-color:" + player_.page().bgColor() + ";color:" +
                              player_.page().fgColor() + "\"></input>";
    // A page shorter than the field would make the subtraction below wrap round and substr throw,
    // so the test stops here first.
    ASSERT_GE(page.size(), field.size());
    EXPECT_EQ(page.substr(page.size() - field.size()), field);
}

TEST_F(RuntimeTest, scriptMode_hooksWithoutTheMouseOnesAndUsefontTrue) {
    LoadQuest("game.sav", "");
    EXPECT_EQ(Eval("mouse_event"), "nil");
    EXPECT_EQ(Eval("onmouse"), "nil");
    EXPECT_EQ(player_.host().GetGlobalText("before_loc"), "common");
    EXPECT_EQ(player_.host().GetGlobalText("ontimer"), "on_timer");
    EXPECT_EQ(Eval("usefont"), "true");
    EXPECT_EQ(Eval("console"), "false");
    EXPECT_EQ(shell_.timerStarts.size(), 1u);
}

TEST_F(RuntimeTest, scriptMode_sameLineInAQuestFile_isASyntaxError) {
    LoadQuest("q.pua", "a=5then");
    EXPECT_NE(Page().find("]:3:"), std::string::npos) << Page();
}

// The load is asked for in the middle of a.pua, whose interpreter is still in use. The chunk runs
// on to its end, then b.pua loads and its page replaces "still A".
TEST_F(RuntimeTest, loadInsideARunningChunk_waitsUntilTheRunEnds) {
    const std::string b = folder_.write("b.pua", "p('B')");
    shell_.onProcessEvents = [&] { player_.LoadQuestFile(b); };
    LoadQuest("a.pua", "main.process() p('still A')");
    EXPECT_EQ(player_.quest().path(), b);
    EXPECT_EQ(Page(), "B");
    EXPECT_TRUE(shell_.errors.empty());
}

// A finalizer runs Lua while its interpreter closes; a restart asked for from it (the
// window's events, through main.process) must wait for the close to end.
TEST_F(RuntimeTest, loadWhileTheInterpreterCloses_waitsUntilTheCloseEnds) {
    // newproxy(true) gives a userdata with its own metatable, whose __gc Lua calls at the latest
    // when the interpreter closes.
    const std::string quest = folder_.write(
        "gc.pua", "keep = newproxy(true) getmetatable(keep).__gc = function() main.process() end p('A')");
    player_.LoadQuestFile(quest);
    int restarts = 0;
    shell_.onProcessEvents = [&] {
        // The first two finalizers ask for another load and the third does not, which ends the
        // chain: three interpreters close and a fourth stays.
        if (restarts++ < 2) player_.LoadQuestFile(quest);
    };
    player_.LoadQuestFile(quest);  // the first restart; the finalizer asks for the second
    // The last interpreter still has its finalizer, and the lambda refers to locals of this test,
    // so it must be gone before they are.
    shell_.onProcessEvents = nullptr;
    EXPECT_EQ(restarts, 3);  // every interpreter that went ran its finalizer once
    EXPECT_EQ(shell_.timerStarts.size(), 4u);  // the first load and three restarts
    EXPECT_EQ(Page(), "A");
    EXPECT_TRUE(shell_.errors.empty());
}

// Lua may run inside the host's own calls too (a metamethod of the globals here); a
// load asked for there waits for the next hook.
TEST_F(RuntimeTest, loadFromAMetamethodOfAHostCall_waitsForTheNextHook) {
    // __newindex runs only for a key the table lacks, so the test sets a new name, "fresh". rawset
    // stores it without calling the metamethod again.
    LoadQuest("a.pua", "setmetatable(_G, {__newindex = function(t, k, v) main.process() rawset(t, k, v) end})");
    const std::string c = folder_.write("c.pua", "p('C')");
    shell_.onProcessEvents = [&] { player_.LoadQuestFile(c); };
    player_.host().SetGlobalText("fresh", "1");
    shell_.onProcessEvents = nullptr;
    EXPECT_NE(player_.quest().path(), c);
    // Even an empty hook is enough to let the waiting load run when it ends.
    player_.RunHook("");
    EXPECT_EQ(player_.quest().path(), c);
    EXPECT_EQ(Page(), "C");
}

}  // namespace
}  // namespace korvel
