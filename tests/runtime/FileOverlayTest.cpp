// With the file overlay on, what a game's Lua writes, appends, removes and renames
// is only in the overlay, which the game reads back; the real folder stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "page/PageDocument.h"
#include "runtime/FileOverlay.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

// Every file under a folder with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
    // Only regular files are listed, so an empty folder made or removed does not show when two of
    // these maps are compared.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode and the stream buffer's iterator keep line ends and spaces as they are on
        // disk.
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The folder each overlay test starts from: a save module, old.txt holding "old" and an empty sub.
// The overlay is still off when the constructor ends, so a test can add real files before it calls
// Start.
class FileOverlayTest : public RuntimeTest {
protected:
    FileOverlayTest() {
        fs::create_directories(folder_.folder() + "modules");
        // Copied in before the interpreter is created, since the scripts below call save.save and
        // save.load.
        fs::copy_file(KORVEL_SOURCE_DIR "/modules/save.mmod", folder_.folder() + "modules/save.mmod");
        player_.CreateInterpreter();
        folder_.write("old.txt", "old");
        fs::create_directories(folder_.folder() + "sub");
    }
    FileOverlay& overlay() { return player_.overlay(); }
};

// The code is the body of a function and the result is what it returns, as text. Where the code
// raises an error, the result is "error: " and the message.
struct Case {
    const char* name;
    const char* code;
    const char* result;
};

class OverlayCases : public FileOverlayTest, public ::testing::WithParamInterface<Case> {};

// The folder's bytes are compared twice: after the script, to show that nothing reached the real
// files, and after End, to show that ending the overlay does not write its copies back.
TEST_P(OverlayCases, readBackWhatTheyWroteAndLeaveTheFolder) {
    const auto before = Contents(folder_.folder());
    overlay().Start();
    EXPECT_EQ(Try(GetParam().code), GetParam().result);
    EXPECT_EQ(Contents(folder_.folder()), before);
    // Taken while the overlay is on, so that the same path can be looked for once End has removed
    // it.
    const std::string copies = overlay().folder();
    overlay().End();
    EXPECT_FALSE(fs::exists(copies));
    EXPECT_EQ(Contents(folder_.folder()), before);
}

// Appending starts from a copy of the real file and goes on in that copy: "old", then "+new", then
// "!" give "old+new!". After a removal it starts from nothing, so the answer is "again" and not
// "oldagain". In "renamed over a copy" the "anil" is the text "a" followed by nil for the name
// that is gone. dofile and loadfile skip the "#!" line and give 42 each, 84 together. Messages
// carry the name the script used, not the copy's path.
INSTANTIATE_TEST_SUITE_P(Calls, OverlayCases, ::testing::Values(
    Case{"a new file", "local f = io.open('new.txt', 'w') f:write('new') f:close() return io.open('new.txt'):read('*a')", "new"},
    Case{"the same file by another name", "local f = io.open('sub/../new.txt', 'wb') f:write('new') f:close() return io.open('./new.txt'):read('*a')", "new"},
    Case{"written over", "local f = io.open('old.txt', 'w') f:write('new') f:close() return io.open('old.txt'):read('*a')", "new"},
    Case{"appended to", "local f = io.open('old.txt', 'a') f:write('+new') f:close() f = io.open('old.txt', 'a+') f:write('!') f:close() return io.open('old.txt'):read('*a')", "old+new!"},
    Case{"changed in place", "local f = io.open('old.txt', 'r+') f:write('O') f:close() return io.open('old.txt'):read('*a')", "Old"},
    Case{"changed in place when not there", "local f, m, e = io.open('none.txt', 'r+') return m .. ' ' .. e", "none.txt: No such file or directory 2"},
    Case{"written into a folder not there", "return select(2, io.open('nowhere/x.txt', 'w'))", "nowhere/x.txt: No such file or directory"},
    Case{"removed", "local ok = os.remove('old.txt') local f, m, e = io.open('old.txt') return tostring(ok) .. ' ' .. m .. ' ' .. e", "true old.txt: No such file or directory 2"},
    Case{"removed twice", "os.remove('old.txt') return select(2, os.remove('old.txt'))", "old.txt: No such file or directory"},
    Case{"removed when never there", "return select(2, os.remove('none.txt'))", "none.txt: No such file or directory"},
    Case{"removed, then written again", "os.remove('old.txt') local f = io.open('old.txt', 'a') f:write('again') f:close() return io.open('old.txt'):read('*a')", "again"},
    Case{"renamed", "local ok = os.rename('old.txt', 'sub/moved.txt') return tostring(ok) .. ' ' .. io.open('sub/moved.txt'):read('*a') .. ' ' .. tostring(io.open('old.txt'))", "true old nil"},
    Case{"renamed over a copy", "local f = io.open('a.txt', 'w') f:write('a') f:close() os.rename('a.txt', 'old.txt') return io.open('old.txt'):read('*a') .. tostring(io.open('a.txt'))", "anil"},
    Case{"renamed when not there", "local ok, m = os.rename('none.txt', 'x.txt') return tostring(ok) .. ' ' .. m", "nil none.txt: No such file or directory"},
    Case{"lines", "local f = io.open('l.txt', 'w') f:write('a\\nb\\n') f:close() local t = {} for l in io.lines('l.txt') do t[#t + 1] = l end return table.concat(t, ',')", "a,b"},
    Case{"lines of a removed file", "os.remove('old.txt') for l in io.lines('old.txt') do end", "error: bad argument #1 to 'lines' (old.txt: No such file or directory)"},
    Case{"input and output by name", "io.output('o.txt') io.write('out') io.close() io.output(io.stdout) io.input('o.txt') local t = io.read('*a') io.close() io.input(io.stdin) return t", "out"},
    Case{"input of a removed file", "os.remove('old.txt') io.input('old.txt')", "error: bad argument #1 to 'input' (old.txt: No such file or directory)"},
    Case{"dofile and loadfile", "local f = io.open('code.lua', 'w') f:write('#!/usr/bin/lua\\nreturn 40 + 2') f:close() return dofile('code.lua') + loadfile('code.lua')()", "84"},
    Case{"a chunk's errors name its file", "local f = io.open('bad.lua', 'w') f:write('\\nerror(\"x\")') f:close() return select(2, pcall(dofile, 'bad.lua'))", "bad.lua:2: x"},
    Case{"loadfile of a removed file", "os.remove('old.txt') return select(2, loadfile('old.txt'))", "cannot open old.txt: No such file or directory"},
    Case{"dofile of a removed file", "os.remove('old.txt') dofile('old.txt')", "error: cannot open old.txt: No such file or directory"},
    Case{"a save", "score = 7 assert(save.save('slot')) score = 0 assert(save.load('slot')) return tostring(save.exists('slot')) .. score", "true7"},
    Case{"an include and its location", "local f = io.open('more.pua', 'w') f:write(':extra\\nextra_ran = 1\\nendl\\n') f:close() include('more.pua') proc('extra') return extra_ran", "1"}),
    ByName());

// The player's own load of a save reads the overlay's copy: the game comes back
// in its quest, though the real folder has no save.
TEST_F(FileOverlayTest, aSaveWrittenInTheOverlayLoadsFromIt) {
    LoadQuest("walk.pua", "btn('room', 'go')\n:room\np('In the room, score ' .. score)\nendl\n");
    overlay().Start();
    // The script saves under the bare name 'slot', while the player below loads by full path with
    // .sav, so both names have to lead to the same copy.
    Run("score = 12 current_loc = 'room' assert(save.save('slot'))");
    // Taken after the save, so the comparison at the end covers the load; that the save itself
    // stayed out of the folder is the check before it.
    const auto real = Contents(folder_.folder());
    player_.LoadQuestFile(folder_.file("slot.sav"));
    EXPECT_TRUE(shell_.errors.empty()) << shell_.errors.front();
    EXPECT_NE(Page().find("In the room, score 12"), std::string::npos) << Page();
    EXPECT_FALSE(fs::exists(folder_.file("slot.sav")));
    EXPECT_EQ(Contents(folder_.folder()), real);
}

// Removed in the overlay, a file is missing to the player too, and its message names
// it as the quest did.
TEST_F(FileOverlayTest, aFileRemovedInTheOverlayIsMissingToThePlayer) {
    LoadQuest("walk.pua", "p('walk')\n");
    folder_.write("notes.sav", "pln('notes')\n");
    folder_.write("more.pua", ":more\nendl\n");
    // The files are written before this, so they are real ones that the overlay has to hide.
    overlay().Start();
    Run("os.remove('notes.sav') os.remove('more.pua')");
    player_.LoadQuestFile(folder_.file("notes.sav"));
    EXPECT_EQ(Page().find("notes"), std::string::npos) << Page();
    Run("include('more.pua')");
    // The single error is the include's, as the check of its name shows: the load of the removed
    // save adds none here. It is an ASSERT because errors[0] is read next.
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_NE(shell_.errors[0].find("more.pua"), std::string::npos) << shell_.errors[0];
    EXPECT_EQ(shell_.errors[0].find("korvel-overlay"), std::string::npos) << shell_.errors[0];
    // The removal was noted in the overlay and the real file is still there.
    EXPECT_TRUE(fs::exists(folder_.file("notes.sav")));
}

TEST_F(FileOverlayTest, endedTheGameSeesTheRealFilesAgain) {
    overlay().Start();
    // Leaves both a changed copy and a removal behind, so that End has something to drop.
    Run("local f = io.open('old.txt', 'w') f:write('new') f:close() os.remove('sub')");
    overlay().End();
    EXPECT_FALSE(overlay().on());
    // The copy held "new"; reading "old" shows that it was dropped and not written back.
    EXPECT_EQ(Try("return io.open('old.txt'):read('*a')"), "old");
}

TEST_F(FileOverlayTest, offTheFunctionsChangeTheRealFiles) {
    // The pieces join into one chunk with no space or line break between them, which Lua accepts
    // because each ends in a closing parenthesis. The second piece reuses the first one's local f.
    Run("local f = io.open('new.txt', 'w') f:write('new') f:close()"
        "f = io.open('old.txt', 'a') f:write('+') f:close()"
        "assert(os.rename('new.txt', 'sub/moved.txt'))"
        "io.output('o.txt') io.write('out') io.close() io.output(io.stdout)"
        "assert(save.save('slot'))");
    // The real file held "old" and the append added "+". Files are closed in the script before
    // they are read here, or their text could still be in a buffer.
    EXPECT_EQ(folder_.read("old.txt"), "old+");
    EXPECT_EQ(folder_.read("sub/moved.txt"), "new");
    EXPECT_EQ(folder_.read("o.txt"), "out");
    EXPECT_TRUE(fs::exists(folder_.file("slot.sav")));
    Run("assert(os.remove('old.txt'))");
    EXPECT_FALSE(fs::exists(folder_.file("old.txt")));
    // The same words as for a file removed in the overlay, so a script gets one message for a
    // missing file whether the overlay is on or off.
    EXPECT_EQ(Try("for l in io.lines('gone.txt') do end"), "error: bad argument #1 to 'lines' (gone.txt: No such file or directory)");
}

TEST_F(FileOverlayTest, theSandboxStillChecksTheNamesFirst) {
    player_.setSandboxed(true);
    // The sandbox measures names against the quest's folder, so a quest has to be loaded, though
    // an empty one will do.
    LoadQuest("quest.pua", "");
    overlay().Start();
    // The overlay could have taken this write without touching /tmp. The error shows that the name
    // is refused before the overlay gets it.
    EXPECT_EQ(Try("return io.open('/tmp/korvel-overlay-outside', 'w')"),
              "error: io.open: \"/tmp/korvel-overlay-outside\" is outside the quest's folder (the sandbox is on)");
    // A name inside the folder passes the sandbox and then goes to the overlay: it reads back as
    // "n", yet no real file appears.
    EXPECT_EQ(Try("local f = io.open('new.txt', 'w') f:write('n') f:close() return io.open('new.txt'):read('*a')"), "n");
    EXPECT_FALSE(fs::exists(folder_.file("new.txt")));
}

}  // namespace
}  // namespace korvel::test
