#pragma once
// How host code reads and writes Lua values and tables. Every helper works on the
// stack of the state it is given; table indices may be relative (-1 is the top) and
// are made absolute before anything is pushed.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <lua.hpp>

namespace korvel::lua {

// Name of the handle field: the host object behind a wrapper table.
inline constexpr const char kHandleField[] = "Korvel";

int AbsIndex(lua_State* L, int index);                       // stack 0

void* ToUserData(lua_State* L, int index);                   // stack 0
bool ToBool(lua_State* L, int index);                        // stack 0
void PushBool(lua_State* L, bool value);                     // stack +1
// lua_tonumber rounded to the nearest integer, halves to even; 0 for non-numbers.
std::int64_t ToInteger(lua_State* L, int index);             // stack 0
void PushInteger(lua_State* L, std::int32_t value);          // stack +1
// All bytes of a string (zero bytes too); a number in its string form (converted
// in place); anything else is empty.
std::string ReadText(lua_State* L, int index);               // stack 0
// The same text without a copy: Lua's own string, valid while the value stays there.
std::string_view TextView(lua_State* L, int index);          // stack 0
// The position of the value's text (as ReadText reads it) in names, or -1 when it is
// none of them: the option names of a table's keys, looked up without a copy.
int KeyIndex(lua_State* L, int index, std::initializer_list<std::string_view> names);  // 0
// Pushed zero-terminated: the text ends at its first zero byte.
void PushText(lua_State* L, std::string_view text);          // stack +1

void PushKey(lua_State* L, int& table, const char* name);    // stack +1
void GetField(lua_State* L, int table, const char* name);    // stack +1
void* GetFieldUserData(lua_State* L, int table, const char* name);  // stack 0
void* GetHandle(lua_State* L, int table);                    // stack 0
void RawGetField(lua_State* L, int table, const char* name); // stack +1

void SetFieldFunction(lua_State* L, int table, const char* name, lua_CFunction f);  // 0
void SetFieldUserData(lua_State* L, int table, const char* name, void* p);          // 0

void RawSetValue(lua_State* L, int table, const char* name, int value);             // 0
void RawClearField(lua_State* L, int table, const char* name);                      // 0
void RawSetBool(lua_State* L, int table, const char* name, bool value);             // 0
void RawSetNumber(lua_State* L, int table, const char* name, double value);         // 0
void RawSetText(lua_State* L, int table, const char* name, std::string_view text);  // 0
void RawSetFunction(lua_State* L, int table, const char* name, lua_CFunction f);    // 0
void RawSetUserData(lua_State* L, int table, const char* name, void* p);            // 0

bool RawGetBool(lua_State* L, int table, const char* name);                         // 0
double RawGetNumber(lua_State* L, int table, const char* name);                     // 0
std::string RawGetText(lua_State* L, int table, const char* name);                  // 0
lua_CFunction RawGetCFunction(lua_State* L, int table, const char* name);           // 0
void* RawGetUserData(lua_State* L, int table, const char* name);                    // 0

// Each function of the list, ended by {nullptr, nullptr}, as a closure whose one
// upvalue is the light userdata state: as globals, or as fields of the table.
void RegisterGlobals(lua_State* L, const luaL_Reg* functions, void* state);          // 0
void SetFieldClosures(lua_State* L, int table, const luaL_Reg* functions, void* state);  // 0
// The light userdata a closure made above carries.
inline void* ClosureState(lua_State* L) { return lua_touserdata(L, lua_upvalueindex(1)); }

// The value's own metatable gets event = f; a metatable is created on first use.
void SetMetamethod(lua_State* L, int index, const char* event, lua_CFunction f);    // 0
// The same with a closure carrying state, as above.
void SetMetamethod(lua_State* L, int index, const char* event, lua_CFunction f, void* state);  // 0

// Raises a Lua error whose message is exactly text (never a format). Does not
// return: call it only when no C++ object with a destructor is alive on the way
// back to the interpreter.
[[noreturn]] void RaiseError(lua_State* L, std::string_view text);

}  // namespace korvel::lua
