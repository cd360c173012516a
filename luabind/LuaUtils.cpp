/*
 * Moves values between C++ and the Lua stack and reads or writes table fields by name. PushKey is
 * the shared first step of the single-field helpers: a setter then pushes the value and stores it,
 * which pops both, while a getter that returns a C++ value reads, converts and pops. The Raw
 * helpers bypass metamethods; GetField, SetFieldFunction, SetFieldUserData and SetFieldClosures
 * honour them, so they can run Lua code and raise errors.
 */
#include "luabind/LuaUtils.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace korvel::lua {

int AbsIndex(lua_State* L, int index) {
    // These pseudo-indices are negative too, but don't count from the top, so the sum below would
    // ruin them.
    if (index == LUA_GLOBALSINDEX || index == LUA_REGISTRYINDEX) return index;
    if (index >= 0) return index;
    // With three values on the stack, -1 becomes -1 + 3 + 1 = 3.
    return index + lua_gettop(L) + 1;
}

void* ToUserData(lua_State* L, int index) { return lua_touserdata(L, index); }

bool ToBool(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }

void PushBool(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }

std::int64_t ToInteger(lua_State* L, int index) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    const double rounded = std::nearbyint(static_cast<double>(lua_tonumber(L, index)));
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(rounded)) return 0;
    constexpr double kLimit = 9223372036854775807.0;  // 2^63
    // 2^63 itself doesn't fit and is clamped, hence >=; -2^63 does fit, hence the strict < below.
    if (rounded >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (rounded < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

void PushInteger(lua_State* L, std::int32_t value) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
}

std::string ReadText(lua_State* L, int index) { return std::string(TextView(L, index)); }

std::string_view TextView(lua_State* L, int index) {
    const int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return {};
    std::size_t size = 0;
    // This turns a number into a string in the stack slot itself, so a numeric key must not be
    // read this way while lua_next still needs it.
    const char* text = lua_tolstring(L, index, &size);
    return {text, size};
}

int KeyIndex(lua_State* L, int index, std::initializer_list<std::string_view> names) {
    const std::string_view text = TextView(L, index);
    int position = 0;
    for (std::string_view name : names) {
        if (name == text) return position;
        ++position;
    }
    return -1;
}

void PushText(lua_State* L, std::string_view text) {
    // "ab\0cd" is pushed as "ab".
    const std::size_t end = text.find('\0');
    lua_pushlstring(L, text.data(), end == std::string_view::npos ? text.size() : end);
}

void PushKey(lua_State* L, int& table, const char* name) {
    // table is a reference, so the caller's later get or set also uses the absolute index; a
    // relative one would be off by the key pushed next.
    table = AbsIndex(L, table);
    lua_pushstring(L, name);
}

void GetField(lua_State* L, int table, const char* name) {
    PushKey(L, table, name);
    lua_gettable(L, table);
}

void* GetFieldUserData(lua_State* L, int table, const char* name) {
    GetField(L, table, name);
    void* p = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return p;
}

void* GetHandle(lua_State* L, int table) { return GetFieldUserData(L, table, kHandleField); }

void RawGetField(lua_State* L, int table, const char* name) {
    PushKey(L, table, name);
    lua_rawget(L, table);
}

void SetFieldFunction(lua_State* L, int table, const char* name, lua_CFunction f) {
    PushKey(L, table, name);
    lua_pushcfunction(L, f);
    lua_settable(L, table);
}

void SetFieldUserData(lua_State* L, int table, const char* name, void* p) {
    PushKey(L, table, name);
    lua_pushlightuserdata(L, p);
    lua_settable(L, table);
}

void RawSetValue(lua_State* L, int table, const char* name, int value) {
    // Resolved before the key is pushed, since -1 would then mean the key; the caller's value
    // stays on the stack because a copy is stored.
    value = AbsIndex(L, value);
    PushKey(L, table, name);
    lua_pushvalue(L, value);
    lua_rawset(L, table);
}

void RawClearField(lua_State* L, int table, const char* name) {
    PushKey(L, table, name);
    // Storing nil is how Lua removes a field.
    lua_pushnil(L);
    lua_rawset(L, table);
}

void RawSetBool(lua_State* L, int table, const char* name, bool value) {
    PushKey(L, table, name);
    PushBool(L, value);
    lua_rawset(L, table);
}

void RawSetNumber(lua_State* L, int table, const char* name, double value) {
    PushKey(L, table, name);
    lua_pushnumber(L, value);
    lua_rawset(L, table);
}

void RawSetText(lua_State* L, int table, const char* name, std::string_view text) {
    PushKey(L, table, name);
    PushText(L, text);
    lua_rawset(L, table);
}

void RawSetFunction(lua_State* L, int table, const char* name, lua_CFunction f) {
    PushKey(L, table, name);
    lua_pushcfunction(L, f);
    lua_rawset(L, table);
}

void RawSetUserData(lua_State* L, int table, const char* name, void* p) {
    PushKey(L, table, name);
    lua_pushlightuserdata(L, p);
    lua_rawset(L, table);
}

bool RawGetBool(lua_State* L, int table, const char* name) {
    RawGetField(L, table, name);
    const bool value = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return value;
}

double RawGetNumber(lua_State* L, int table, const char* name) {
    RawGetField(L, table, name);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

std::string RawGetText(lua_State* L, int table, const char* name) {
    RawGetField(L, table, name);
    const char* text = lua_tostring(L, -1);
    // Copied before the pop, after which Lua may collect the string; the copy ends at the first
    // zero byte, and a value that is neither string nor number gives "".
    std::string value = text ? text : "";
    lua_pop(L, 1);
    return value;
}

lua_CFunction RawGetCFunction(lua_State* L, int table, const char* name) {
    RawGetField(L, table, name);
    // Null for anything but a C function; a closure's upvalues don't come along with the pointer.
    lua_CFunction f = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    return f;
}

void* RawGetUserData(lua_State* L, int table, const char* name) {
    RawGetField(L, table, name);
    void* p = lua_touserdata(L, -1);
    lua_pop(L, 1);
    return p;
}

void SetMetamethod(lua_State* L, int index, const char* event, lua_CFunction f) {
    index = AbsIndex(L, index);
    // lua_getmetatable pushes nothing when there is none, so exactly one table is on top either
    // way. Apart from tables and full userdata, Lua keeps one metatable per type, so a change
    // there reaches every value of that type.
    if (!lua_getmetatable(L, index)) lua_newtable(L);
    RawSetFunction(L, -1, event, f);
    lua_setmetatable(L, index);
}

void SetMetamethod(lua_State* L, int index, const char* event, lua_CFunction f, void* state) {
    index = AbsIndex(L, index);
    if (!lua_getmetatable(L, index)) lua_newtable(L);
    lua_pushstring(L, event);
    lua_pushlightuserdata(L, state);
    lua_pushcclosure(L, f, 1);
    // The closure is at -1 and the event name at -2, which puts the metatable at -3.
    lua_rawset(L, -3);
    lua_setmetatable(L, index);
}

void RegisterGlobals(lua_State* L, const luaL_Reg* functions, void* state) {
    SetFieldClosures(L, LUA_GLOBALSINDEX, functions, state);
}

void SetFieldClosures(lua_State* L, int table, const luaL_Reg* functions, void* state) {
    table = AbsIndex(L, table);
    for (const luaL_Reg* f = functions; f->name; ++f) {
        lua_pushlightuserdata(L, state);
        // The closure takes the pushed pointer off the stack and lua_setfield takes the closure,
        // so each round leaves the stack level.
        lua_pushcclosure(L, f->func, 1);
        lua_setfield(L, table, f->name);
    }
}

void RaiseError(lua_State* L, std::string_view text) {
    lua_pushlstring(L, text.data(), text.size());
    lua_error(L);
    std::abort();  // lua_error never returns
}

}  // namespace korvel::lua
