#include "luabind/ObjectBridge.h"

namespace korvel::lua {

int RawFieldBridge::Index(lua_State* L) noexcept {
    lua_settop(L, 2);
    if (!lua_istable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    lua_rawget(L, 1);
    return 1;
}

int RawFieldBridge::NewIndex(lua_State* L) noexcept {
    lua_settop(L, 3);
    if (lua_istable(L, 1) && !lua_isnil(L, 2)) lua_rawset(L, 1);
    return 0;
}

}  // namespace korvel::lua
