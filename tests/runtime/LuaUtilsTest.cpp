/*
 * Exercises the helpers that move values between C++ and the Lua stack, with a fresh interpreter
 * for each test. PushValue or plain Lua calls put values on the stack, a helper reads or stores
 * them, and the tests then check the value and often the stack height too. Relative indices get
 * special care, because a helper that pushes while it works shifts what -1 means. Several cases
 * also fix where text stops at a zero byte and where it does not.
 */
#include <gtest/gtest.h>

#include <string>

#include "luabind/LuaUtils.h"

namespace korvel::lua {
namespace {

class LuaUtils : public ::testing::Test {
protected:
    LuaUtils() : L(luaL_newstate()) { luaL_openlibs(L); }
    ~LuaUtils() override { lua_close(L); }
    // Pushes the value of a Lua expression.
    void PushValue(const char* expression) {
        // Prefixing "return " makes a chunk out of the expression, and the call leaves its one
        // value on top. A failing ASSERT here ends this helper, not the test that called it.
        const std::string code = std::string("return ") + expression;
        ASSERT_EQ(luaL_loadstring(L, code.c_str()), 0);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    }
    lua_State* L;
};

TEST_F(LuaUtils, absIndex_threeValues_relativeBecomeAbsoluteOthersStay) {
    lua_pushnil(L);
    lua_pushnil(L);
    lua_pushnil(L);
    // With three values on the stack, -1 becomes 3 and -3 becomes 1. Zero and the pseudo-indices
    // must pass through, since they name no stack slot that could be counted from the bottom.
    const struct { int in, out; } cases[] = {
        {-1, 3}, {-3, 1}, {2, 2}, {0, 0}, {LUA_REGISTRYINDEX, LUA_REGISTRYINDEX}, {LUA_GLOBALSINDEX, LUA_GLOBALSINDEX}};
    for (const auto& c : cases) EXPECT_EQ(AbsIndex(L, c.in), c.out) << c.in;
}

TEST_F(LuaUtils, toInteger_roundsHalvesToEvenAndReadsNumericStrings) {
    // A tie goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Numeric strings follow Lua's
    // own conversion, including blanks and hexadecimal. NaN and values that are not numbers give
    // 0, and the last row shows that results beyond 32 bits are not cut.
    const struct { const char* value; std::int64_t expected; } cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-3.5", -4}, {"0.5", 0}, {"1.4999", 1},
        {"'7'", 7}, {"' 2.5 '", 2}, {"'0x10'", 16}, {"{}", 0}, {"nil", 0}, {"'x'", 0},
        {"true", 0}, {"0/0", 0}, {"4294967296 + 5", 4294967301LL}};
    for (const auto& c : cases) {
        PushValue(c.value);
        EXPECT_EQ(ToInteger(L, -1), c.expected) << c.value;
        lua_pop(L, 1);
    }
}

TEST_F(LuaUtils, readText_keepsZeroBytesConvertsNumbersEmptiesTheRest) {
    PushValue("'a\\0b'");
    EXPECT_EQ(ReadText(L, -1), std::string("a\0b", 3));
    PushValue("12");
    EXPECT_EQ(ReadText(L, -1), "12");
    EXPECT_EQ(lua_type(L, -1), LUA_TSTRING);  // converted in place, as lua_tolstring does
    for (const char* other : {"{}", "true", "nil", "print"}) {
        PushValue(other);
        EXPECT_EQ(ReadText(L, -1), "") << other;
    }
    EXPECT_EQ(ReadText(L, 20), "");  // an absent index
}

TEST_F(LuaUtils, pushText_endsAtTheFirstZeroByte) {
    // Five bytes go in and two come out. ReadText, in contrast, keeps the bytes after a zero.
    PushText(L, std::string_view("ab\0cd", 5));
    size_t size = 0;
    lua_tolstring(L, -1, &size);
    EXPECT_EQ(size, 2u);
}

TEST_F(LuaUtils, getFieldUserData_fieldWithoutUserData_nullAndStackUnchanged) {
    int anchor;
    PushValue("{ n = 5 }");
    SetFieldUserData(L, -1, "p", &anchor);
    // The height is taken with the table still on the stack; the failed lookups must not leave a
    // nil or a number above it.
    const int top = lua_gettop(L);
    EXPECT_EQ(GetFieldUserData(L, -1, "missing"), nullptr);
    EXPECT_EQ(GetFieldUserData(L, -1, "n"), nullptr);
    EXPECT_EQ(GetFieldUserData(L, -1, "p"), &anchor);
    EXPECT_EQ(GetHandle(L, -1), nullptr);
    EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaUtils, setFieldUserData_afterNewtable_storesIntoTheNewTable) {
    int anchor;
    PushValue("{}");
    lua_newtable(L);
    // The index -1 has to mean the new table even though storing pushes a value above it. The
    // older table at -2 must stay without a handle.
    SetFieldUserData(L, -1, kHandleField, &anchor);
    EXPECT_EQ(GetHandle(L, -1), &anchor);
    EXPECT_EQ(GetHandle(L, -2), nullptr);
    EXPECT_EQ(lua_gettop(L), 2);
}

// Two separate functions with different results, so that a mix-up of the two metamethods would
// show.
int ReturnsOne(lua_State* L) {
    lua_pushnumber(L, 1);
    return 1;
}
int ReturnsTwo(lua_State* L) {
    lua_pushnumber(L, 2);
    return 1;
}

TEST_F(LuaUtils, setMetamethod_twice_oneMetatableHoldsBoth) {
    lua_newtable(L);
    SetMetamethod(L, -1, "__index", ReturnsOne);
    ASSERT_TRUE(lua_getmetatable(L, -1));
    const void* first = lua_topointer(L, -1);
    lua_pop(L, 1);
    SetMetamethod(L, -1, "__newindex", ReturnsTwo);
    ASSERT_TRUE(lua_getmetatable(L, -1));
    // The same address proves that the second call extended the existing metatable; a fresh one
    // would have lost __index.
    EXPECT_EQ(lua_topointer(L, -1), first);
    EXPECT_EQ(RawGetCFunction(L, -1, "__index"), ReturnsOne);
    EXPECT_EQ(RawGetCFunction(L, -1, "__newindex"), ReturnsTwo);
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), 1);
    lua_setglobal(L, "t");
    PushValue("t.anything");
    EXPECT_EQ(lua_tonumber(L, -1), 1);
}

TEST_F(LuaUtils, fieldHelpers_withMetamethodsVersusRaw) {
    // The table itself is empty and the text comes from __index alone, so the raw read finds nil
    // where GetField finds "meta".
    PushValue("setmetatable({}, { __index = function() return 'meta' end })");
    GetField(L, -1, "k");
    EXPECT_STREQ(lua_tostring(L, -1), "meta");
    lua_pop(L, 1);
    RawGetField(L, -1, "k");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(LuaUtils, rawSetters_relativeIndices_storeIntoTheRightTable) {
    lua_newtable(L);
    lua_pushstring(L, "value");
    // Both table and value are given relative to the top. The value is left on the stack by the
    // call, hence the pop after it.
    RawSetValue(L, -2, "v", -1);
    lua_pop(L, 1);
    RawSetBool(L, -1, "b", true);
    RawSetNumber(L, -1, "x", 2.5);
    // Four bytes are passed, yet "ab" is read back: the text ends at the zero byte, as with
    // PushText.
    RawSetText(L, -1, "s", std::string_view("ab\0c", 4));
    RawSetUserData(L, -1, "u", L);
    RawSetFunction(L, -1, "f", ReturnsOne);
    EXPECT_EQ(RawGetText(L, -1, "v"), "value");
    EXPECT_TRUE(RawGetBool(L, -1, "b"));
    EXPECT_EQ(RawGetNumber(L, -1, "x"), 2.5);
    EXPECT_EQ(RawGetText(L, -1, "s"), "ab");
    EXPECT_EQ(RawGetUserData(L, -1, "u"), L);
    EXPECT_EQ(RawGetCFunction(L, -1, "f"), ReturnsOne);
    EXPECT_EQ(RawGetCFunction(L, -1, "x"), nullptr);
    RawClearField(L, -1, "v");
    EXPECT_EQ(RawGetText(L, -1, "v"), "");
    EXPECT_EQ(lua_gettop(L), 1);
}

// RaiseError leaves through a Lua error, so control does not come back here and no return value is
// needed.
int RaisesFormatLikeText(lua_State* L) { RaiseError(L, "100% %s %d"); }

TEST_F(LuaUtils, raiseError_textWithPercentSigns_messageIsExactlyTheText) {
    lua_pushcfunction(L, RaisesFormatLikeText);
    ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "100% %s %d");
}

TEST_F(LuaUtils, toBoolAndPushBool_followLuaTruth) {
    PushBool(L, false);
    // Zero is true in Lua, unlike in C++. Index 10 lies above the top of the stack and reads as
    // false, as nil does.
    PushInteger(L, 0);
    lua_pushnil(L);
    EXPECT_FALSE(ToBool(L, 1));
    EXPECT_TRUE(ToBool(L, 2));
    EXPECT_FALSE(ToBool(L, 3));
    EXPECT_FALSE(ToBool(L, 10));
}

}  // namespace
}  // namespace korvel::lua
