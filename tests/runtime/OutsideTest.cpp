// What a quest reads of the clock and of the programs it starts comes from the
// Player's outside world: a game's own answers them, the sandbox still refuses them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/Outside.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

// An outside world with answers set by the test, which also notes the commands that reach it.
class FakeOutside final : public Outside {
public:
    std::int64_t now = 1700000000123;  // 2023-11-14 22:13:20.123 UTC
    // While this is false the script's programs go to Execute and ReadProgram; when true the
    // library starts them for real.
    bool starts = false;
    bool clockFails = false;
    std::vector<std::string> commands;  // every command asked, in order
    std::map<std::string, std::string> outputs;

    std::int64_t NowMs() override {
        // The exception's text must turn up in the Lua error that the script sees.
        if (clockFails) throw std::runtime_error("no journal entry");
        return now;
    }
    bool StartsPrograms() const override { return starts; }
    int Execute(const std::string& command) override {
        // Noted before the answer is chosen, so a program that cannot start is listed too.
        commands.push_back(command);
        return 7;
    }
    std::string ReadProgram(const std::string& command) override {
        commands.push_back(command);
        if (command == "unstartable") throw std::system_error(EAGAIN, std::generic_category());
        // An unknown command gets a fresh empty entry, so a program without a prepared output
        // reads as one that printed nothing.
        return outputs[command];
    }
};

class OutsideTest : public RuntimeTest {
protected:
    OutsideTest() {
        outside_.outputs["list"] = "one\ntwo\n";
        // The outside is set first and the interpreter made after it, the same order in which the
        // last test goes back to the real world.
        player_.SetOutside(&outside_);
        player_.CreateInterpreter();
    }
    // outside_ is destroyed before the base class's player_, so the player has to let go of the
    // pointer here.
    ~OutsideTest() override { player_.SetOutside(nullptr); }

    FakeOutside outside_;
};

struct Case {
    const char* name;
    const char* code;
    const char* result;
};

class OutsideCases : public OutsideTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OutsideCases, answerFromTheGamesOutside) { EXPECT_EQ(Try(GetParam().code), GetParam().result); }

// The milliseconds are cut off for os.time, so 1700000000123 reads as 1700000000. A call that
// brings its own time, or os.execute without a command, is left to the library. An exception from
// ReadProgram becomes popen's usual three results: nil, a message with the command, and the error
// number. A pipe opened for writing takes the bytes and closes with true, yet no file appears.
INSTANTIATE_TEST_SUITE_P(Calls, OutsideCases, ::testing::Values(
    Case{"time now", "return os.time()", "1700000000"},
    Case{"time of a table stays the library's", "return os.time(os.date('*t', 12345))", "12345"},
    Case{"date now", "return os.date('!%Y-%m-%d %H:%M:%S')", "2023-11-14 22:13:20"},
    Case{"date table now", "local t = os.date('!*t') return t.year .. '-' .. t.min", "2023-13"},
    Case{"date of a time given", "return os.date('!%Y-%m-%d', 86400)", "1970-01-02"},
    Case{"date in the default format", "return os.date() == os.date('%c', 1700000000)", "true"},
    Case{"execute", "return os.execute('make tea')", "7"},
    Case{"execute of nothing is the library's", "return os.execute() ~= 0", "true"},
    Case{"popen reads the answer", "local f = io.popen('list') local all = f:read('*a') return all .. tostring(f:close())", "one\ntwo\ntrue"},
    Case{"popen lines", "local t = {} for l in io.popen('list', 'r'):lines() do t[#t + 1] = l end return table.concat(t, ',')", "one,two"},
    Case{"popen of a program that gives nothing", "return io.popen('quiet'):read('*a')", ""},
    Case{"popen of a program that cannot start", "local f, m, e = io.popen('unstartable') return tostring(f) .. ' ' .. m .. ' ' .. e", "nil unstartable: Resource temporarily unavailable 11"},
    Case{"popen for writing starts nothing", "local f = io.popen('cat > started', 'w') f:write('x') return tostring(f:close()) .. tostring(io.open('started'))", "truenil"},
    Case{"a command that is no text", "return os.execute({})", "error: bad argument #1 to 'execute' (string expected, got table)"}),
    ByName());

// From the game's first call: making an interpreter reads no clock.
TEST_F(OutsideTest, clockCountsFromTheFirstCall) {
    // The 2500 ms before the first call do not count, as that call sets the zero point; the 1501
    // ms after it read as 1.501.
    outside_.now += 2500;
    EXPECT_EQ(Try("return os.clock()"), "0");
    outside_.now += 1501;
    EXPECT_EQ(Try("return os.clock()"), "1.501");
}

// The program opened for writing is missing from the list: it is neither started nor passed on.
TEST_F(OutsideTest, theProgramsAskedReachIt) {
    Try("os.execute('one') io.popen('two'):close() io.popen('three', 'w'):close()");
    EXPECT_EQ(outside_.commands, (std::vector<std::string>{"one", "two"}));
}

// A failing clock raises an ordinary Lua error, and the next call asks the clock again.
TEST_F(OutsideTest, aClockThatFailsLeavesTheGameRunning) {
    outside_.clockFails = true;
    EXPECT_EQ(Try("return os.date('%Y')"), "error: the clock could not be read: no journal entry");
    outside_.clockFails = false;
    EXPECT_EQ(Try("return os.date('!%Y')"), "2023");
}

TEST_F(OutsideTest, programsThatStartAreTheLibrarys) {
    outside_.starts = true;
    Run("local f = io.popen('cat > started', 'w') f:write('bytes') f:close()");
    // The file shows that a real shell ran, with the test's folder as its current one.
    EXPECT_EQ(folder_.read("started"), "bytes");
}

TEST_F(OutsideTest, theSandboxStillRefusesPrograms) {
    // The setting takes effect with the interpreter made after it. The refusal comes before the
    // outside is asked, so no command is noted, while the clock still answers.
    player_.setSandboxed(true);
    player_.CreateInterpreter();
    EXPECT_EQ(Try("return os.execute('one')"), "error: os.execute is not allowed (the sandbox is on)");
    EXPECT_EQ(Try("return io.popen('two')"), "error: io.popen is not allowed (the sandbox is on)");
    EXPECT_TRUE(outside_.commands.empty());
    EXPECT_EQ(Try("return os.time()"), "1700000000");
}

TEST_F(OutsideTest, withoutOneThePlayerHasTheRealWorld) {
    player_.SetOutside(nullptr);
    player_.CreateInterpreter();
    // Five seconds of slack cover the time between the test's reading of the clock and the
    // script's.
    EXPECT_EQ(Try("return math.abs(os.time() - " + std::to_string(std::time(nullptr)) + ") < 5"), "true");
    EXPECT_EQ(Try("return io.popen('printf real'):read('*a')"), "real");
    // The library returns the raw wait status, which holds the exit code in its second byte: 3 *
    // 256 = 768.
    EXPECT_EQ(Try("return os.execute('exit 3')"), "768");
    EXPECT_TRUE(outside_.commands.empty());
}

}  // namespace
}  // namespace korvel::test
