/*
 * Routes a table's __index and __newindex to a bridge whose address the closures carry, so the
 * bridge must outlive their use.
 */
#include "luabind/ObjectBridge.h"

#include "luabind/LuaUtils.h"

namespace korvel::lua {
namespace {

ObjectBridge& BridgeOf(lua_State* L) {
    return *static_cast<ObjectBridge*>(ClosureState(L));
}

int BridgeIndex(lua_State* L) { return BridgeOf(L).Index(L); }
int BridgeNewIndex(lua_State* L) { return BridgeOf(L).NewIndex(L); }

}  // namespace

void ObjectBridge::Attach(lua_State* L, int index) {
    SetMetamethod(L, index, "__index", BridgeIndex, this);
    SetMetamethod(L, index, "__newindex", BridgeNewIndex, this);
}

int RawFieldBridge::Index(lua_State* L) noexcept {
    lua_settop(L, 2);
    if (!lua_istable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    // Raw access keeps a missing key from re-entering __index; it yields nil.
    lua_rawget(L, 1);
    return 1;
}

int RawFieldBridge::NewIndex(lua_State* L) noexcept {
    lua_settop(L, 3);
    // lua_rawset raises on a nil key, so that write is dropped.
    if (lua_istable(L, 1) && !lua_isnil(L, 2)) lua_rawset(L, 1);
    return 0;
}

}  // namespace korvel::lua
