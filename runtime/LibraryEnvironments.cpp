// debug.getfenv and debug.setfenv, which Lua lets reach any object's environment, kept
// to the quest's own: the io library keeps its current files and how to close each
// file in the environment of its functions and files, and a quest that replaced it
// would have the library call through nothing. A host function or a userdata is
// refused with a Lua error; a Lua function, a thread or a table works as before.
// (setfenv and getfenv already leave host functions alone.)
#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/LibraryWrapper.h"

namespace korvel::api {
namespace {

int Guarded(lua_State* L, const char* call) {
    if (lua_iscfunction(L, 1) || lua_type(L, 1) == LUA_TUSERDATA)
        return luaL_error(L, "%s: the environment of a host object is the host's own", call);
    return CallLibrary(L);
}

int GetEnvironment(lua_State* L) { return Guarded(L, "debug.getfenv"); }
int SetEnvironment(lua_State* L) { return Guarded(L, "debug.setfenv"); }

}  // namespace

void OpenEnvironments(lua_State* L, Player& player) {
    WrapLibraryFunction(L, player, "debug", "getfenv", GetEnvironment);
    WrapLibraryFunction(L, player, "debug", "setfenv", SetEnvironment);
}

}  // namespace korvel::api
