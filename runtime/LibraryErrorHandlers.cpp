// xpcall as the library has it, but for a chunk the watch has stopped: its error handler
// is not called then. The watch raises from inside its hook, and Lua calls a handler
// there with hooks off, where nothing could stop a handler that never returns.
#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/ScriptHost.h"

namespace korvel::api {
namespace {

// The error function xpcall gives Lua: the quest's handler (upvalue 1) with the message.
int Handle(lua_State* L) {
    ScriptHost* host = ScriptHost::Of(L);
    if (host && host->stopping()) return 1;  // the message as it is
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int XPCall(lua_State* L) {
    luaL_checkany(L, 2);
    lua_settop(L, 2);
    lua_pushcclosure(L, Handle, 1);
    lua_insert(L, 1);  // the error function under the function called
    const int status = lua_pcall(L, 0, LUA_MULTRET, 1);
    lua_pushboolean(L, status == 0);
    lua_replace(L, 1);
    return lua_gettop(L);
}

}  // namespace

void OpenErrorHandlers(lua_State* L) {
    lua_pushcfunction(L, XPCall);
    lua_setglobal(L, "xpcall");
}

}  // namespace korvel::api
