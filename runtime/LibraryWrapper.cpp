#include "runtime/LibraryWrapper.h"

#include <cstring>

namespace korvel::api {

void WrapLibraryFunction(lua_State* L, Player& player, const char* table, const char* name,
                         lua_CFunction wrapper) {
    if (table) lua_getglobal(L, table); else lua_pushvalue(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, name);
    if (!lua_iscfunction(L, -1)) {
        lua_pop(L, 2);
        return;
    }
    lua_pushlightuserdata(L, &player);
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, wrapper, 2);
    lua_getfenv(L, -2);
    lua_setfenv(L, -2);
    lua_setfield(L, -3, name);
    lua_pop(L, 2);
}

int PushFileFailure(lua_State* L, const char* name, int error) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", name, std::strerror(error));
    lua_pushinteger(L, error);
    return 3;
}

}  // namespace korvel::api
