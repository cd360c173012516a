// What one quest may take: a chunk that runs too long is stopped, memory has a cap,
// and the player goes on after either.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Gives the tests below one way to run code under limits, written as {time, memory}. A zero in
// either place leaves that limit off, so each test can set one without the other getting in its
// way.
class ScriptLimitsTest : public RuntimeTest {
protected:
    // Runs code with the limits; returns its error text, empty when it ran through.
    std::string RunWith(const ScriptLimits& limits, const std::string& code) {
        // The limits stay on the host after this call, so an Eval later in the same test runs
        // under them as well.
        player_.host().SetLimits(limits);
        if (player_.host().RunChunk(code) == 0) return "";
        return player_.host().TakeErrorText();
    }
};

struct Runaway {
    const char* name;
    const char* code;
};

// Each case runs in a fresh fixture, so a stopped chunk of one case leaves nothing behind for the
// next.
class Runaways : public ScriptLimitsTest, public ::testing::WithParamInterface<Runaway> {};

TEST_P(Runaways, areStoppedWithTheMessageAndThePlayerGoesOn) {
    // Made before the limits are set and not yet started: the case that resumes it shows that the
    // stop also reaches a coroutine older than the limited chunk.
    Run("spinner = coroutine.create(function() while true do end end)");
    const auto start = std::chrono::steady_clock::now();
    // Errors passed on by coroutine.wrap gain the place they came from in front.
    const std::string message = RunWith({200ms, 0}, GetParam().code);
    EXPECT_TRUE(message.ends_with(kScriptTooLong)) << message;
    const auto took = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the chunk used up its time and did not fail early for another
    // reason. The upper bound leaves 1300 ms for the stop to get out through handlers and
    // coroutines.
    EXPECT_GE(took, 200ms);
    EXPECT_LT(took, 1500ms);
    // The count must come back to zero on the error path too, not just when a chunk ends normally.
    EXPECT_EQ(player_.host().runningChunks(), 0);
    EXPECT_EQ(Eval("1 + 1"), "2");  // a new chunk has its own time
}

// Most cases catch the error and carry on, so raising it once is not enough. coroutine.resume also
// returns an error instead of raising it: if the stop ended only spinner, the chunk would reach
// error('went on') and its text would not end with the message.
INSTANTIATE_TEST_SUITE_P(Loops, Runaways, ::testing::Values(
    Runaway{"empty loop", "while true do end"},
    Runaway{"pcall cannot keep it", "while true do pcall(function() while true do end end) end"},
    Runaway{"error handler cannot keep it", "while true do xpcall(function() while true do end end, function(e) return e end) end"},
    Runaway{"an error handler that never returns", "xpcall(function() while true do end end, function() while true do end end)"},
    Runaway{"a handler that catches it and loops on", "xpcall(function() while true do end end, function() while true do pcall(function() while true do end end) end end)"},
    Runaway{"a pcall that catches it and waits again", "while true do pcall(function() while true do main.process() end end) end"},
    Runaway{"main.process without end", "while true do main.process() end"},
    Runaway{"a pcall of main.process without end", "while true do pcall(main.process) end"},
    Runaway{"inside a coroutine", "coroutine.wrap(function() while true do end end)()"},
    Runaway{"coroutines resumed without end", "while true do coroutine.resume(coroutine.create(function() while true do end end)) end"},
    Runaway{"a coroutine made by an earlier chunk", "coroutine.resume(spinner) error('went on')"},
    Runaway{"through proc", "function spin() while true do end end spin()"}),
    ByName());

// Four calls of 150 ms make 600 ms, three times the limit, so the chunk finishes only if that time
// is left out.
TEST_F(ScriptLimitsTest, timeInsideMainProcessDoesNotCount) {
    shell_.onProcessEvents = [] { std::this_thread::sleep_for(150ms); };
    EXPECT_EQ(RunWith({200ms, 0}, "for i = 1, 4 do main.process() end done = true"), "");
    EXPECT_EQ(Eval("done"), "true");
}

// The loop's own work counts across the calls: 0.2 s fits into 300 ms, 0.4 s does not. If
// main.process started the time afresh, the second chunk would finish.
TEST_F(ScriptLimitsTest, aLongChunkAndItsMainProcessCallsHaveTheirTimeAddedUp) {
    EXPECT_EQ(RunWith({300ms, 0}, "local t = os.clock() while os.clock() - t < 0.2 do main.process() end done = true"), "");
    EXPECT_TRUE(RunWith({300ms, 0}, "local t = os.clock() while os.clock() - t < 0.4 do main.process() end").ends_with(kScriptTooLong));
}

// An event handled inside main.process runs a chunk of its own, on a clock of its own:
// its stop does not stop the chunk that waits, nor does its time count for it.
TEST_F(ScriptLimitsTest, aChunkRunByAnEventInMainProcessIsTimedApart) {
    std::string inner;
    shell_.onProcessEvents = [&] {
        shell_.onProcessEvents = nullptr;
        if (player_.host().RunChunk("while true do end") != 0) inner = player_.host().TakeErrorText();
    };
    // The outer chunk works for 100 ms and then 50 ms, 150 of its 200. With the inner chunk's 200
    // added it would reach 350 and be stopped.
    EXPECT_EQ(RunWith({200ms, 0}, "local t = os.clock() while os.clock() - t < 0.1 do end main.process()"
                                  " t = os.clock() while os.clock() - t < 0.05 do end done = true"), "");
    EXPECT_TRUE(inner.ends_with(kScriptTooLong)) << inner;
    EXPECT_EQ(Eval("done"), "true");
}

// With the limit at 10 s, an end within one second can come only from the closing window. The
// single call shows that the pcall did not bring the loop round to handle events again.
TEST_F(ScriptLimitsTest, aClosingWindowEndsTheChunkAtItsNextMainProcess) {
    shell_.onProcessEvents = [&] { shell_.closing = true; };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(RunWith({10s, 0}, "while true do pcall(main.process) end").ends_with(kScriptTooLong));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(shell_.processEventsCalls, 1);
}

// A time of 0 means no limit, not a limit that has already run out.
TEST_F(ScriptLimitsTest, noLimitLetsALongChunkFinish) {
    EXPECT_EQ(RunWith({0ms, 0}, "local t = os.clock() while os.clock() - t < 0.3 do end done = true"), "");
    EXPECT_EQ(Eval("done"), "true");
}

TEST_F(ScriptLimitsTest, theRunnerWritesTheMessageIntoThePage) {
    player_.host().SetLimits({200ms, 0});
    LoadQuest("q.pua", ":start\nwhile true do end\nendl\n:next\np('next ran')\nendl\n");
    EXPECT_NE(Page().find(kScriptTooLong), std::string::npos) << Page();
    // Starts another location of the same quest under the same limits, to show that the stopped
    // one does not block it.
    player_.RunLocation(player_.quest().labels().FindLabelLine("next"));
    EXPECT_NE(Page().find("next ran"), std::string::npos);
}

struct Hog {
    const char* name;
    const char* code;
};

class MemoryHogs : public ScriptLimitsTest, public ::testing::WithParamInterface<Hog> {};

// The time limit is off, so memory alone can end these chunks. The text is compared whole because
// Lua puts no position in front of its memory error.
TEST_P(MemoryHogs, getNotEnoughMemoryAndThePlayerGoesOn) {
    EXPECT_EQ(RunWith({0ms, 64u << 20}, GetParam().code), "not enough memory");
    // 8 MiB is an eighth of the cap, so what the chunk had piled up must have been freed by now.
    EXPECT_LT(player_.host().memoryInUse(), 8u << 20);  // its garbage is gone
    EXPECT_EQ(Eval("#string.rep('x', 1000)"), "1000");
}

// The first case asks for 1 GiB in one piece, the second grows by many small ones. The third
// doubles its string: at the latest, joining 32 MiB to itself needs 64 MiB more while the old
// string is still held, which is over the cap.
INSTANTIATE_TEST_SUITE_P(Hogs, MemoryHogs, ::testing::Values(
    Hog{"a huge string", "local s = string.rep('x', 2^30)"},
    Hog{"a table grown without end", "local t = {} while true do t[#t + 1] = {#t} end"},
    Hog{"strings joined without end", "local s = 'x' while true do s = s .. s end"}),
    ByName());

}  // namespace
}  // namespace korvel::test
