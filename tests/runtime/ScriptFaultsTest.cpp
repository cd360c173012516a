// Quest code that goes wrong in every way a quest can: each case leaves a message, the
// player goes on, and nothing crashes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"
#include "tests/support/FileSizeLimit.h"

namespace korvel::test {
namespace {

// One quest that goes wrong and the trace it must leave on the page.
struct Fault {
    const char* name;
    const char* quest;  // its first location does the harm
    // An error value such as nil or a table has no text to look for. Those quests print "<" before
    // they fail, and the case looks for that mark.
    const char* shown;  // a part of what the page shows afterwards
};

class ScriptFaults : public RuntimeTest, public ::testing::WithParamInterface<Fault> {};

// The fault happens while LoadQuest runs the first location. Both counts must then be back at
// zero, however deep the quest was when it failed, and a later location must still run in the same
// interpreter.
TEST_P(ScriptFaults, leaveAMessageAndThePlayerGoesOn) {
    LoadQuest("q.pua", GetParam().quest);
    EXPECT_NE(Page().find(GetParam().shown), std::string::npos) << Page();
    EXPECT_EQ(player_.host().runningChunks(), 0);
    EXPECT_EQ(player_.locationDepth(), 0);
    EXPECT_EQ(Eval("1 + 1"), "2");
    Run("proc('after')");
    EXPECT_NE(Page().find("after ran"), std::string::npos) << Page();
}

// The pieces join as adjacent string literals, so code must be a literal too. It may close :start
// itself and open another location, as the "yielder" case does; the macro's endl then ends that
// one.
#define QUEST(code) ":start\n" code "\nendl\n:after\np('after ran')\nendl\n"

// In the "went on" cases the text is printed by code that follows the faulty call in the same
// location, so the fault must not end that location. In "tostring that errors" the quest catches
// the error itself and prints what pcall returns.
INSTANTIATE_TEST_SUITE_P(Faults, ScriptFaults, ::testing::Values(
    Fault{"error value nil", QUEST("p('<'); error(nil)"), "<"},
    Fault{"error value boolean", QUEST("p('<'); error(true)"), "<"},
    Fault{"error value number", QUEST("error(42)"), "42"},
    Fault{"error value table", QUEST("p('<'); error({})"), "<"},
    Fault{"error value function", QUEST("p('<'); error(print)"), "<"},
    Fault{"error value coroutine", QUEST("p('<'); error(coroutine.create(print))"), "<"},
    Fault{"error value userdata", QUEST("p('<'); error(newproxy())"), "<"},
    Fault{"error inside __tostring", QUEST("p('<'); local t = setmetatable({}, {__tostring = function() error('inner') end}) error(t)"), "<"},
    Fault{"tostring that errors", QUEST("p(pcall(tostring, setmetatable({}, {__tostring = function() error('inner') end})))"), "inner"},
    Fault{"endless recursion through proc", QUEST("proc('start')"), "nested too deep"},
    Fault{"endless recursion of Lua", QUEST("local function f() return 1 + f() end f()"), "stack overflow"},
    Fault{"error inside an error handler", QUEST("execstring(\"xpcall(function() error('a') end, function() error('b') end)\") p('went on')"), "went on"},
    Fault{"yield across a host function", QUEST("coroutine.wrap(function() proc('yielder') end)() p('went on')\nendl\n:yielder\ncoroutine.yield()"), "went on"},
    Fault{"yield outside a coroutine", QUEST("coroutine.yield()"), "yield"},
    Fault{"main.process inside a coroutine", QUEST("coroutine.wrap(function() main.process() end)() p('went on')"), "went on"}),
    ByName());

// The location "bad" raises an error each time it runs, and the hooks all name it. They are still
// set when proc('room') is called, so the room's own text has to come out although the hooks
// around it fail.
TEST_F(RuntimeTest, anErrorInEveryHookOnEveryTick_leavesMessagesAndTheGameGoesOn) {
    LoadQuest("hooks.pua",
              ":start\nbefore_loc = 'bad' after_loc = 'bad' ontimer = 'bad' onkey = 'bad' p('start')\nendl\n"
              ":bad\nerror('hook failed')\nendl\n:room\np('room')\nendl\n");
    for (int i = 0; i < 100; ++i) player_.Tick();
    EXPECT_NE(Page().find("hook failed"), std::string::npos);
    Run("proc('room')");
    EXPECT_NE(Page().find("room"), std::string::npos);
    EXPECT_EQ(player_.host().runningChunks(), 0);
}

// Starts each test with one good save, whose bytes are kept in saved_ for comparing and for making
// broken ones.
class SaveFaults : public RuntimeTest {
protected:
    SaveFaults() {
        std::filesystem::create_directories(folder_.folder() + "modules");
        std::filesystem::copy_file(KORVEL_SOURCE_DIR "/modules/save.mmod", folder_.folder() + "modules/save.mmod");
        LoadQuest("q.pua", ":start\nscore = 1\nendl\n");
        Run("ok, message = save.save('slot')");
        EXPECT_EQ(Eval("ok"), "true");
        std::ifstream in(folder_.folder() + "slot.sav", std::ios::binary);
        // The stream buffer iterators take every byte as it is, blanks and line ends included; the
        // empty braces stand for the end of the stream.
        saved_.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Reads the file anew at each call, while saved_ stays as it was after the first save.
    std::string Saved() const {
        std::ifstream in(folder_.folder() + "slot.sav", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string saved_;
};

TEST_F(SaveFaults, aFullDiskGivesFalseAndItsMessageAndTheOldSaveSurvives) {
    {
        // The limit lives only as long as this block, so it covers the failing save and not the
        // checks after it.
        FileSizeLimit full(64);
        // The score is 2 now and was 1 in the good save, so a new text that got into slot.sav
        // would show in the comparison of the bytes.
        Run("score = 2 ok, message = save.save('slot')");
    }
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_EQ(Eval("message"), "slot.sav: File too large");
    EXPECT_EQ(Saved(), saved_);
    // Counting the entries catches a half-written file left behind under another name, which
    // comparing slot.sav alone would miss.
    const std::filesystem::directory_iterator files(folder_.folder());
    EXPECT_EQ(std::distance(files, {}), 3) << "q.pua, modules and slot.sav, and no temporary file";
}

// Only the presence of a message is checked, not its wording.
TEST_F(SaveFaults, aFolderThatIsNotThereGivesFalseAndItsMessage) {
    Run("ok, message = save.save('no/such/folder/slot')");
    EXPECT_EQ(Eval("ok"), "false");
    EXPECT_NE(Eval("message"), "nil");
}

// Three kinds of damage: a real save cut in half, a text that does not compile, and bytes that are
// no text. The last one begins with a zero byte, so its length is given as 9, three control bytes
// and the six letters of "binary"; without it the string would be empty.
TEST_F(SaveFaults, aTruncatedOrBrokenSaveGivesFalseAndTheGameGoesOn) {
    for (const std::string& broken : {saved_.substr(0, saved_.size() / 2), std::string("score = = 3\n"),
                                      std::string("\0\1\2binary", 9)}) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before the load reads it.
        std::ofstream(folder_.folder() + "broken.sav", std::ios::binary) << broken;
        Run("score = 5 ok, message = save.load('broken')");
        EXPECT_EQ(Eval("ok"), "false") << broken;
        EXPECT_EQ(Eval("1 + 1"), "2");
    }
}

}  // namespace
}  // namespace korvel::test
