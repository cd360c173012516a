/*
 * Runs Lua chunks through a Player and its ScriptHost and checks what the quest and the host see
 * of each other: the registered functions, the main table, globals read as text, chunk errors and
 * the module search. Tests on RuntimeTest run code with Run, fetch a value as text with Eval and
 * read the output with Page. Those that need their own shell or program folder build a Player and
 * must call CreateInterpreter before running a chunk. Tests that use the Lua stack directly pop
 * what they push, since the host works on the same stack.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/FileName.h"
#include "luabind/LuaUtils.h"
#include "luabind/ObjectBridge.h"
#include "page/TextStyle.h"
#include "page/TextWriter.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"

namespace korvel {
namespace {

using test::RuntimeTest;

TEST_F(RuntimeTest, registration_createsTheApiTablesAndFunctions) {
    EXPECT_EQ(Eval("type(main.process)"), "function");
    EXPECT_EQ(Eval("type(main.sound)"), "function");
    // rawget goes past the metatable, so this finds only what is stored in the table itself and
    // not what __index would answer.
    EXPECT_EQ(Eval("rawget(main, 0)"), "n");
    EXPECT_EQ(Eval("type(rawget(main, 'Korvel'))"), "userdata");
    EXPECT_EQ(Eval("type(getmetatable(main).__index)") + Eval("type(getmetatable(main).__newindex)"),
              "functionfunction");
    EXPECT_EQ(Eval("type(font.clear)") + Eval("type(font.color)") + Eval("type(font.backcolor)"),
              "functionfunctionfunction");
    EXPECT_EQ(Eval("usefont"), "false");
    lua_getglobal(L(), "print");
    lua_getglobal(L(), "p");
    // Compared as C pointers, because two closures made from one C function are different values
    // to Lua's own comparison.
    EXPECT_EQ(lua_tocfunction(L(), -1), lua_tocfunction(L(), -2));  // one host function
    lua_pop(L(), 2);
    for (const char* name : {"execstring", "include", "showimages", "lowercaseR", "uppercaseR",
                             "input", "contact", "cls", "proc", "btn", "btnl", "act", "actl",
                             "rnd", "p", "pln", "get", "set"})
        EXPECT_EQ(Eval(std::string("type(") + name + ")"), "function") << name;
    EXPECT_EQ(Eval("type(string.format) .. type(io.open) .. type(debug.traceback)"),
              "functionfunctionfunction");
}

// Host functions find their player through their first upvalue, a pointer to it, and not through a
// global that a quest could overwrite.
TEST_F(RuntimeTest, registration_mainHoldsTheWindowObject_hostFunctionsCarryThePlayer) {
    lua_getglobal(L(), "main");
    EXPECT_EQ(lua::GetHandle(L(), -1), shell_.WindowObject().Object());
    lua_pop(L(), 1);
    for (const char* name : {"p", "proc", "btn", "input"}) {
        lua_getglobal(L(), name);
        // lua_getupvalue pushes the value only when there is one. The assertion stops the test
        // otherwise, as the pop of two below counts on both the function and its upvalue being on
        // the stack.
        ASSERT_NE(lua_getupvalue(L(), -1, 1), nullptr) << name;
        EXPECT_EQ(lua_touserdata(L(), -1), &player_) << name;
        lua_pop(L(), 2);
    }
}

// A window that publishes one property, Width, and takes writes of any other.
class WidthBridge final : public lua::ObjectBridge {
public:
    void* Object() override { return this; }
    // The key is at index 2, as Lua passes it to __index. Both branches push exactly one value,
    // which the returned 1 promises; an unknown name reads as nil and raises no error.
    int Index(lua_State* L) noexcept override {
        if (lua_isstring(L, 2) && std::string_view(lua_tostring(L, 2)) == "Width") lua_pushnumber(L, 800);
        else lua_pushnil(L);
        return 1;
    }
    // Only counts the write and drops the value; the test needs to know that it came here, not
    // what it was.
    int NewIndex(lua_State* L) noexcept override {
        ++writes;
        return 0;
    }
    int writes = 0;
};

// Width and Caption are no fields of main, so both go through the metatable to the bridge. The
// field process is stored in the table, so Lua finds it without asking the bridge, which would
// have answered nil.
TEST(MainTable, membersThatAreNotRawFields_goToTheWindowsBridge) {
    test::FakeShell shell;
    WidthBridge bridge;
    // Set before the interpreter is created. The bridge is declared before the player, so it is
    // destroyed after it and outlives the Lua state that refers to it.
    shell.windowObject = &bridge;
    test::TempFolder folder;
    Player player(shell, folder.folder());
    player.CreateInterpreter();
    ASSERT_EQ(player.host().RunChunk("w = main.Width; main.Caption = 'x'; t = type(main.process)"), 0);
    EXPECT_EQ(player.host().GetGlobalText("w"), "800");
    EXPECT_EQ(player.host().GetGlobalText("t"), "function");
    EXPECT_EQ(bridge.writes, 1);
}

// The fixture's shell has its default window object, not the bridge above. A write therefore ends
// up as a raw field of main, and an unknown name reads as nil.
TEST_F(RuntimeTest, mainTable_untilTheBridge_storesAndReadsRaw) {
    Run("main.Width = 5");
    EXPECT_EQ(Eval("rawget(main, 'Width')"), "5");
    EXPECT_EQ(Eval("main.Nothing"), "nil");
    EXPECT_EQ(Eval("type(main.sound('x.wav'))"), "table");
}

// Lua's own print would put a tab between the two and a line break after them, and write to
// stdout. The host's version joins them as "ab" on the page.
TEST_F(RuntimeTest, print_twoArguments_writesBothToThePageNothingToStdout) {
    testing::internal::CaptureStdout();
    Run("print('a', 'b')");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Page(), "ab");
}

// Every field is first moved away from its reset value, for instance the size to 30, so both an
// omitted reset and a reset too many would show.
TEST_F(RuntimeTest, createInterpreter_resetsSizeColourAlignKeepsTheRest) {
    player_.style().size = 30;
    player_.style().color[0] = 7;
    player_.style().align = "center";
    player_.style().bold = player_.style().italic = player_.style().underline = true;
    player_.style().backcolor[2] = 200;
    player_.CreateInterpreter();
    EXPECT_EQ(player_.style().size, 16);
    EXPECT_EQ(player_.style().color[0], 0);
    EXPECT_EQ(player_.style().align, "left");
    EXPECT_TRUE(player_.style().bold && player_.style().italic && player_.style().underline);
    EXPECT_EQ(player_.style().backcolor[2], 200);
}

TEST_F(RuntimeTest, createInterpreter_earlierGlobalsAreGone) {
    Run("left_over = 1");
    player_.CreateInterpreter();
    EXPECT_EQ(Eval("left_over"), "nil");
}

// The text is read as a C string, so 'a\0b' ends at its zero byte and gives "a". Numbers are
// converted, while tables, booleans and unset names give "". The stack height at the end shows
// that neither reading nor writing leaves a value behind.
TEST_F(RuntimeTest, globalText_readsAsLuaTolstringAndLeavesTheStack) {
    Run("s = 'a\\0b' n = 1.5 t = {} b = true");
    const int top = lua_gettop(L());
    EXPECT_EQ(player_.host().GetGlobalText("s"), "a");
    EXPECT_EQ(player_.host().GetGlobalText("n"), "1.5");
    EXPECT_EQ(player_.host().GetGlobalText("t"), "");
    EXPECT_EQ(player_.host().GetGlobalText("b"), "");
    EXPECT_EQ(player_.host().GetGlobalText("unset"), "");
    EXPECT_EQ(player_.host().SetGlobalText("inputtext", "hello"), "hello");
    EXPECT_EQ(Eval("type(inputtext)"), "string");
    EXPECT_EQ(lua_gettop(L()), top);
}

// With these metamethods even reading an unset global raises an error. Outside a protected call
// Lua would panic and end the process, so the host's access must catch it and answer with an empty
// text or false.
TEST_F(RuntimeTest, globalText_globalsWithRaisingMetamethods_neverRaiseIntoTheHost) {
    Run("setmetatable(_G, { __index = function(_, k) error('undeclared ' .. k) end,"
        "                   __newindex = function(_, k) error('read-only ' .. k) end })");
    EXPECT_EQ(player_.host().GetGlobalText("previous_key"), "");
    EXPECT_EQ(player_.host().SetGlobalText("previous_key", "x"), "");
    EXPECT_FALSE(player_.host().GlobalIsTrue("usefont_unset"));
    player_.writer().WriteHtml("still writes", false);
    EXPECT_EQ(Page(), "still writes");
}

// No Lua state exists before an interpreter is created, so each of these calls has to cope without
// one.
TEST(ScriptHost, withoutInterpreter_globalTextIsEmptyAndChunksFail) {
    ScriptHost host;
    EXPECT_EQ(host.GetGlobalText("x"), "");
    EXPECT_EQ(host.SetGlobalText("x", "1"), "");
    EXPECT_NE(host.RunChunk("x = 1"), 0);
}

// A failed chunk leaves its message on the stack and TakeErrorText removes it, so each failure
// needs one such call. A chunk that succeeds leaves nothing, even when it returns three values. An
// error value that is a table has no text, yet it must be taken off too, or the final height would
// differ.
TEST_F(RuntimeTest, runChunk_syntaxError_statusAndMessageOnTop) {
    const int top = lua_gettop(L());
    EXPECT_EQ(player_.host().RunChunk("x = = 1"), LUA_ERRSYNTAX);
    EXPECT_NE(player_.host().TakeErrorText().find("[string \"x = = 1\"]:1:"), std::string::npos);
    EXPECT_EQ(player_.host().RunChunk("return 1, 2, 3"), 0);
    EXPECT_EQ(player_.host().RunChunk("error({})"), LUA_ERRRUN);
    EXPECT_EQ(player_.host().TakeErrorText(), "");
    EXPECT_EQ(lua_gettop(L()), top);
}

// A chunk run again (a location visited again) behaves as if compiled anew: what its
// last run did to its own environment is gone, and a syntax error is one each time.
TEST_F(RuntimeTest, runChunkAgain_startsFromTheGlobalsAsAFreshCompile) {
    // The first run sets visits to 1 and then swaps its own environment for an empty table. If the
    // second run kept that table, it would count from nothing there and fail on the missing
    // setfenv, and the global would stay at 1, not reach 3.
    const char* chunk = "visits = (visits or 0) + 1; if visits == 1 then setfenv(1, {}) end";
    EXPECT_EQ(player_.host().RunChunk(chunk), 0);
    EXPECT_EQ(player_.host().RunChunk(chunk), 0) << player_.host().TakeErrorText();
    EXPECT_EQ(player_.host().RunChunk(chunk), 0);
    EXPECT_EQ(player_.host().GetGlobalText("visits"), "3");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(player_.host().RunChunk("y = = 2"), LUA_ERRSYNTAX);
        EXPECT_NE(player_.host().TakeErrorText().find("[string \"y = = 2\"]:1:"), std::string::npos);
    }
    // More chunks than are kept: each still runs its own text.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(player_.host().RunChunk(("n = " + std::to_string(i % 70)).c_str()), 0);
    // 199 % 70 is 59. The text "n = 59" ran as the 60th, 130th and 200th chunk with 69 others
    // between, so a mix-up of kept chunks would leave another number.
    EXPECT_EQ(player_.host().GetGlobalText("n"), std::to_string(199 % 70));
}

// Module search: Lua's own places, then the current directory, the program folder
// and its modules folder.
class ModulePath : public ::testing::Test {
protected:
    test::TempFolder folder_;
    test::FakeShell shell_;
    // Must stay the last member, as it is built from the folder and the shell and has to go before
    // them. The program folder is prog/, apart from the current directory, so the two places can
    // be told apart.
    Player player_{shell_, folder_.folder() + "prog/"};

    // A new interpreter each time, because require keeps what it has loaded and would give the
    // first module again.
    std::string Required() {
        player_.CreateInterpreter();
        player_.host().RunChunk("found = require 'x'");
        return player_.host().GetGlobalText("found");
    }
};

// The files are added from the last place searched to the first and none is removed, so each step
// shows that the new place wins over all the earlier ones.
TEST_F(ModulePath, require_searchesCwdThenProgramFolderThenModules) {
    folder_.write("prog/modules/x.mmod", "return 'modules'");
    EXPECT_EQ(Required(), "modules");
    folder_.write("prog/x.mmod", "return 'program'");
    EXPECT_EQ(Required(), "program");
    folder_.write("x.mmod", "return 'cwd'");
    EXPECT_EQ(Required(), "cwd");
    folder_.write("x.lua", "return 'standard'");
    EXPECT_EQ(Required(), "standard");
}

// No chunk requires the module before the check: creating the interpreter must load it, which
// shows in the global it sets and in its entry in package.loaded.
TEST_F(ModulePath, require_saveModuleBesideTheProgram_isLoadedAtRegistration) {
    folder_.write("prog/save.mmod", "loaded_save = true return {}");
    player_.CreateInterpreter();
    EXPECT_EQ(player_.host().GetGlobalText("loaded_save"), "");  // booleans read as empty
    player_.host().RunChunk("r = tostring(loaded_save) .. tostring(package.loaded.save ~= nil)");
    EXPECT_EQ(player_.host().GetGlobalText("r"), "truetrue");
}

// The folder's name holds quotes, closing brackets and a backslash. If it were pasted into Lua
// source, it could end the string early and os.exit() would run, ending the whole test program; so
// the name has to come through as plain data.
TEST(ModulePathFolder, packagePath_folderWithQuotesAndBrackets_staysIntact) {
    test::TempFolder folder;
    test::FakeShell shell;
    const std::string dir = "/opt/new table/\"x\"/]]..os.exit()--[[\\n/";
    Player player(shell, dir);
    player.CreateInterpreter();
    const std::string path = player.host().GetGlobalText("package.path");  // not a field access
    EXPECT_EQ(path, "");
    // GetGlobalText looks up one global by its whole name and does not follow dots, so the path is
    // first copied to a global of its own.
    player.host().RunChunk("pp = package.path");
    // The host's name of the folder: require reads each template as a host name.
    const std::string suffix = ";./?.mmod;" + dir + "?.mmod;" + dir + "modules/?.mmod";
    const std::string value = player.host().GetGlobalText("pp");
    // Guards the subtraction below: the sizes are unsigned, so a shorter value would wrap to a
    // huge position and make substr throw.
    ASSERT_GE(value.size(), suffix.size());
    EXPECT_EQ(value.substr(value.size() - suffix.size()), suffix);
    EXPECT_GT(value.size(), suffix.size());  // Lua's standard templates come first
}

}  // namespace
}  // namespace korvel
