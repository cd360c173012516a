#include "luabind/qt/ObjectProxies.h"

#include "luabind/LuaUtils.h"
#include "luabind/qt/PublishedObject.h"
#include "luabind/qt/QtObjectBridge.h"
#include "luabind/qt/ReadCache.h"

namespace korvel::qt {
namespace {

int BridgeIndex(lua_State* L) {
    return static_cast<QtObjectBridge*>(lua::ClosureState(L))->Index(L);
}

int BridgeNewIndex(lua_State* L) {
    return static_cast<QtObjectBridge*>(lua::ClosureState(L))->NewIndex(L);
}

}  // namespace

ObjectProxies::ObjectProxies(QtObjectBridge& bridge, QObject& root, ReadCache& reads)
    : bridge_(bridge), root_(root), reads_(reads) {}

// Each object is forgotten as it goes, so a handle never reaches a destroyed object.
void ObjectProxies::Adopt(QObject* object) {
    if (objects_.insert(object).second)
        QObject::connect(object, &QObject::destroyed, &watcher_, [this, object] {
            objects_.erase(object);
            reads_.Forget();
        });
}

QObject* ObjectProxies::Known(void* handle) noexcept {
    if (handle == &root_) return &root_;
    if (!handle) return nullptr;
    if (objects_.count(handle)) return static_cast<QObject*>(handle);
    try {
        Adopt(&root_);
        for (PublishedObject* child : root_.findChildren<PublishedObject*>()) Adopt(child);
    } catch (...) {
        return nullptr;
    }
    return objects_.count(handle) ? static_cast<QObject*>(handle) : nullptr;
}

QObject* ObjectProxies::At(lua_State* L, int index) noexcept {
    index = lua::AbsIndex(L, index);
    if (!lua_istable(L, index)) return nullptr;
    return Known(lua::RawGetUserData(L, index, lua::kHandleField));
}

// Each proxy's metamethods carry the object it was made for, so a read finds it
// without asking the table, and a handle field a script rewrites points them nowhere.
void ObjectProxies::Attach(lua_State* L, int index, QObject* object) {
    index = lua::AbsIndex(L, index);
    if (!lua_getmetatable(L, index)) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, index);
    }
    const lua_CFunction methods[] = {BridgeIndex, BridgeNewIndex};
    const char* const events[] = {"__index", "__newindex"};
    for (int i = 0; i < 2; ++i) {
        lua_pushlightuserdata(L, &bridge_);
        lua_pushlightuserdata(L, object);
        lua_pushcclosure(L, methods[i], 2);
        lua_setfield(L, -2, events[i]);
    }
    lua_pop(L, 1);
}

void ObjectProxies::Push(lua_State* L, QObject* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    lua::SetFieldUserData(L, -1, lua::kHandleField, object);
    Attach(L, -1, object);
}

void ObjectProxies::PushFont(lua_State* L, QObject* font) {
    Push(L, font);
    if (!font) return;
    lua_pushnumber(L, 1);
    lua_pushstring(L, "n");
    lua_rawset(L, -3);
}

}  // namespace korvel::qt
