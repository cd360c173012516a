// The sandbox: what a quest may not do, and what it still may, with it on; nothing of
// it with it off.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

// Gives each test a quest folder with two plain files, two links that lead out of it and the save
// module, with the sandbox already on. Tests built on it share nothing else, so they may remove or
// rename these files freely.
class SandboxTest : public RuntimeTest {
protected:
    // The order matters. The module has to lie in its folder, and the sandbox has to be on, before
    // LoadQuest: no interpreter is created by hand here, so the load is what must bring in both.
    SandboxTest() {
        std::filesystem::create_directories(folder_.folder() + "modules");
        std::filesystem::copy_file(KORVEL_SOURCE_DIR "/modules/save.mmod", folder_.folder() + "modules/save.mmod");
        player_.setSandboxed(true);
        LoadQuest("quest.pua", "");  // its folder is the one the quest may reach
        folder_.write("inside.txt", "inside");
        folder_.write("code.lua", "return 40 + 2");
        // EXPECT and not ASSERT, since googletest's fatal assertions return a void expression,
        // which a constructor does not allow.
        EXPECT_EQ(::symlink("/etc/passwd", (folder_.folder() + "link-out").c_str()), 0);
        // This link's target is not there, so following it finds no file. The case that opens it
        // with 'w' checks that such a name is not taken for a free one, to be created inside the
        // folder.
        EXPECT_EQ(::symlink("/tmp/korvel-sandbox-nowhere/x", (folder_.folder() + "dangling").c_str()), 0);
    }
    // The chunk's result through tostring, or "error: " and the message.
    std::string Try(const std::string& code) {
        // The code becomes the body of a function under pcall, so a refusal comes back as a value
        // and the chunk itself succeeds. Only the first result is kept, which is why some cases
        // pick the message with select(2, ...). The tostring is needed because GetGlobalText reads
        // booleans and nil as empty: a rename that gives true has to arrive as "true".
        Run("__ok, __result = pcall(function() " + code + " end) __result = tostring(__result)");
        const std::string result = player_.host().GetGlobalText("__result");
        return (Eval("__ok") == "true" ? "" : "error: ") + result;  // Eval sets __result itself
    }
};

struct Case {
    const char* name;
    // A function body, so it needs its own return. Without one, a call that is not refused gives
    // "nil", which no "error: " case accepts.
    const char* code;
    const char* result;  // the whole result, or "error: " and a part of the message
};

// WithParamInterface and not TestWithParam: SandboxTest already derives from googletest's Test,
// and TestWithParam would bring in a second one.
class SandboxCases : public SandboxTest, public ::testing::WithParamInterface<Case> {};

// A refusal is matched loosely and a result exactly. For "error: io.popen is not allowed" the
// result must begin with "error: " and contain "io.popen is not allowed" anywhere after that, so a
// chunk position before the message or more words behind it do no harm.
TEST_P(SandboxCases, giveTheirResult) {
    const std::string result = Try(GetParam().code);
    const std::string wanted = GetParam().result;
    // With position 0, rfind can match only at the very start, so this asks whether the text
    // begins with the prefix. The 7 below is the prefix's length.
    if (wanted.rfind("error: ", 0) == 0) {
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
        EXPECT_NE(result.find(wanted.substr(7)), std::string::npos) << result;
    } else {
        EXPECT_EQ(result, wanted);
    }
}

// Every row runs on a fixture of its own, so the removal of inside.txt cannot disturb the rows
// that read it. Two results are glued from parts: io.type gives "file" and, after the close,
// "closed file", hence "fileclosed file"; in the last row sub(1, 0) cuts the year to nothing,
// leaving "aaa" and "number".
INSTANTIATE_TEST_SUITE_P(Calls, SandboxCases, ::testing::Values(
    Case{"os.execute", "return os.execute('true')", "error: os.execute is not allowed (the sandbox is on)"},
    Case{"io.popen", "return io.popen('ls')", "error: io.popen is not allowed"},
    Case{"os.exit", "os.exit(0)", "error: os.exit is not allowed"},
    Case{"package.loadlib", "return package.loadlib('libc.so.6', 'puts')", "error: package.loadlib is not allowed"},
    Case{"C modules", "return require('socket.core')", "error: module 'socket.core' not found"},
    Case{"debug reaching upvalues", "return debug.getupvalue(io.open, 2)", "error: debug.getupvalue is not allowed"},
    Case{"debug switching the watch off", "debug.sethook()", "error: debug.sethook is not allowed"},
    Case{"a system file", "return io.open('/etc/passwd')", "error: io.open: \"/etc/passwd\" is outside the quest's folder"},
    Case{"up and out", "return io.open('../x.txt', 'w')", "error: io.open: \"../x.txt\" is outside"},
    Case{"a file of the folder", "local f = io.open('inside.txt') local t = f:read('*a') f:close() return t", "inside"},
    Case{"a new file of the folder", "local f = io.open('new.txt', 'w') f:write('n') f:close() return io.open('new.txt'):read('*a')", "n"},
    Case{"lines of a system file", "for l in io.lines('/etc/passwd') do end", "error: io.lines: \"/etc/passwd\" is outside"},
    Case{"output to a system file", "io.output('/tmp/korvel-sandbox-out')", "error: io.output: \"/tmp/korvel-sandbox-out\" is outside"},
    Case{"remove outside", "return os.remove('/tmp/korvel-sandbox-none')", "error: os.remove: \"/tmp/korvel-sandbox-none\" is outside"},
    Case{"rename out of the folder", "return os.rename('inside.txt', '/tmp/korvel-sandbox-moved')", "error: os.rename: \"/tmp/korvel-sandbox-moved\" is outside"},
    Case{"rename inside", "return os.rename('inside.txt', 'moved.txt')", "true"},
    Case{"dofile outside", "return dofile('/etc/hostname')", "error: dofile: \"/etc/hostname\" is outside"},
    Case{"dofile of stdin", "return dofile()", "error: dofile: a file name is needed"},
    Case{"loadfile inside", "return loadfile('code.lua')()", "42"},
    Case{"the host's file writer outside", "return require('korvel').writefile('/tmp/korvel-sandbox-written', 'x')", "error: korvel.writefile: \"/tmp/korvel-sandbox-written\" is outside"},
    Case{"the spelling of a name outside", "return require('korvel').findfile('/ETC/PASSWD')", "nil"},
    Case{"the spelling of a name inside", "return require('korvel').findfile('INSIDE.TXT'):match('[^/]*$')", "inside.txt"},
    Case{"a save outside", "return save.save('/tmp/korvel-sandbox-save')", "error: korvel.writefile: \"/tmp/korvel-sandbox-save.sav\" is outside"},
    Case{"a link out of the folder", "return io.open('link-out')", "error: io.open: \"link-out\" is outside"},
    Case{"a dangling link in place of a new file", "return io.open('dangling', 'w')", "error: io.open: \"dangling\" is outside"},
    Case{"lines of a file of the folder", "local t = {} for l in io.lines('code.lua') do t[#t + 1] = l end return table.concat(t, ',')", "return 40 + 2"},
    Case{"lines of the current input", "io.input('inside.txt') local n = 0 for l in io.lines() do n = n + 1 end io.input(io.stdin) return n", "1"},
    Case{"output and input by name", "io.output('out.txt') io.write('w') io.close() io.output(io.stdout) io.input('out.txt') local t = io.read('*a') io.close() io.input(io.stdin) return t", "w"},
    Case{"a closed file as input", "local f = io.open('inside.txt') f:close() io.input(f)", "error: attempt to use a closed file"},
    Case{"a file is the library's own", "local f = io.open('inside.txt') local kind = io.type(f) f:close() return kind .. io.type(f)", "fileclosed file"},
    Case{"a missing file", "return select(2, io.open('missing.txt'))", "missing.txt: No such file or directory"},
    Case{"remove inside", "return os.remove('inside.txt')", "true"},
    Case{"debug is gone", "return debug.getinfo(1)", "error: debug.getinfo is not allowed"},
    Case{"but its traceback", "return type(debug.traceback())", "string"},
    Case{"the environment answers nothing", "return tostring(os.getenv('HOME'))", "nil"},
    Case{"a compiled chunk", "return select(2, loadstring('\\27Lua'))", "loadstring: compiled chunks are not loaded"},
    Case{"the rest of the library stays", "return string.rep('a', 3) .. os.date('%Y'):sub(1, 0) .. type(os.time())", "aaanumber"}),
    ByName());

// The score goes from 7 to 0 between the save and the load, so a load that did nothing but report
// success would still fail the last check.
TEST_F(SandboxTest, savesStillWork) {
    Run("score = 7 ok, message = save.save('slot')");
    EXPECT_EQ(Eval("ok"), "true") << Eval("message");
    Run("score = 0 ok, message = save.load('slot')");
    EXPECT_EQ(Eval("ok"), "true") << Eval("message");
    EXPECT_EQ(Eval("score"), "7");
}

// Runs on RuntimeTest itself, where SandboxTest's constructor does not switch the sandbox on. The
// "0" is the exit status of the shell command, which Lua 5.1's os.execute returns as a number.
TEST_F(RuntimeTest, withoutTheSandboxTheLibraryIsWhole) {
    Run("r = os.execute('true')");
    EXPECT_EQ(Eval("r"), "0");
    EXPECT_EQ(Eval("type(io.popen)"), "function");
    EXPECT_EQ(Eval("io.open('/etc/passwd') ~= nil"), "true");
}

}  // namespace
}  // namespace korvel::test
