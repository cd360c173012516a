// The metamethods of `main` until the object bridge gives it the window's properties:
// reads find only what is stored raw, writes store raw.
#include "runtime/Api.h"
#include "runtime/HostFunction.h"

namespace korvel::api {

int MainIndex(lua_State* L) {
    lua_settop(L, 2);
    if (!lua_istable(L, 1)) return 0;
    lua_rawget(L, 1);
    return 1;
}

int MainNewIndex(lua_State* L) {
    lua_settop(L, 3);
    if (lua_istable(L, 1) && !lua_isnil(L, 2)) lua_rawset(L, 1);
    return 0;
}

// Sound objects come with the sound system.
int MainSound(lua_State* L) {
    lua_pushnil(L);
    return 1;
}

}  // namespace korvel::api
