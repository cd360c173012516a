// Finalizers that the watch can stop. Lua 5.1 runs a userdata's __gc with hooks off on
// the thread that collects, so a finalizer that never returns would never be stopped.
// Every metatable a userdata of the scripts can have is a managed one: its own __gc is
// ours and runs the quest's finalizer on a coroutine of its own, which keeps its hooks
// and is watched like any chunk. What scripts see of it (getmetatable, through
// __metatable) is a table that forwards what they read and write to it, but __gc and
// __metatable, which go to places of their own. newproxy, debug.setmetatable and
// debug.getmetatable, and the metatable of the library's files, are made so here.
#include <cstring>

#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/ScriptHost.h"

namespace korvel::api {
namespace {

// The addresses of these are keys: the registry's table of the metatables newproxy
// made, and a managed metatable's own places.
const char kProxiesKey = 0;    // weak table: the metatables newproxy made -> true
const char kFinalizerKey = 0;  // the quest's __gc
const char kMetatableKey = 0;  // the quest's __metatable
const char kShownKey = 0;      // the table scripts see (in the shown table's metatable:
                               // the managed metatable)

void PushKey(lua_State* L, const char& key) { lua_pushlightuserdata(L, const_cast<char*>(&key)); }

enum class Place { Field, Finalizer, Metatable };

// Which place of a managed metatable the key at index stands for.
Place PlaceOf(lua_State* L, int key) {
    if (lua_type(L, key) != LUA_TSTRING) return Place::Field;
    std::size_t size = 0;
    const char* name = lua_tolstring(L, key, &size);
    if (size == 4 && std::memcmp(name, "__gc", 4) == 0) return Place::Finalizer;
    if (size == 11 && std::memcmp(name, "__metatable", 11) == 0) return Place::Metatable;
    return Place::Field;
}

void PushPlace(lua_State* L, int key) {
    switch (PlaceOf(L, key)) {
    case Place::Finalizer: return PushKey(L, kFinalizerKey);
    case Place::Metatable: return PushKey(L, kMetatableKey);
    case Place::Field: return lua_pushvalue(L, key);
    }
}

// __index of the shown table (1), the key (2); the managed metatable is upvalue 1.
int ReadShown(lua_State* L) {
    PushPlace(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

// __newindex of the shown table (1), the key (2), the value (3).
int WriteShown(lua_State* L) {
    const int managed = lua_upvalueindex(1);
    if (lua_isnil(L, 2)) return luaL_error(L, "table index is nil");
    PushPlace(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, managed);
    if (PlaceOf(L, 2) == Place::Metatable) {
        // getmetatable gives the quest's __metatable, or the shown table without one.
        lua_pushstring(L, "__metatable");
        lua_pushvalue(L, lua_isnil(L, 3) ? 1 : 3);
        lua_rawset(L, managed);
    }
    return 0;
}

// The __gc of every managed metatable: the quest's finalizer, a Lua function on a
// coroutine that the watch reaches, a C function (the library's files) as it was.
int RunFinalizer(lua_State* L) {
    if (!lua_getmetatable(L, 1)) return 0;
    PushKey(L, kFinalizerKey);
    lua_rawget(L, -2);
    if (!lua_isfunction(L, -1)) return 0;
    if (lua_iscfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 0);
        return 0;
    }
    lua_State* co = lua_newthread(L);
    ScriptHost::WatchCoroutine(co);
    lua_pushvalue(L, -2);
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 2);
    const ScriptHost* host = ScriptHost::Of(L);
    if (host) host->BeginChunk();  // timed when a collection outside any chunk runs it
    const int status = lua_resume(co, 1);
    if (host) host->EndChunk();
    if (status == 0) return 0;
    if (status == LUA_YIELD) return luaL_error(L, "attempt to yield across metamethod/C-call boundary");
    lua_xmove(co, L, 1);
    return lua_error(L);  // as an error of the finalizer itself goes on
}

// The table at index becomes a managed metatable, shown as the table on top (popped).
// What it held stays, but its __gc and __metatable, which go to their own places.
// With forward, the shown table is an empty one that forwards to it.
void Manage(lua_State* L, int metatable, bool forward) {
    const int shown = lua_gettop(L);
    PushKey(L, kFinalizerKey);
    lua_getfield(L, metatable, "__gc");
    lua_rawset(L, metatable);
    PushKey(L, kMetatableKey);
    lua_getfield(L, metatable, "__metatable");
    const bool hidden = !lua_isnil(L, -1);
    lua_rawset(L, metatable);
    lua_pushcfunction(L, RunFinalizer);
    lua_setfield(L, metatable, "__gc");
    if (!hidden) {
        lua_pushvalue(L, shown);
        lua_setfield(L, metatable, "__metatable");
    }
    PushKey(L, kShownKey);
    lua_pushvalue(L, shown);
    lua_rawset(L, metatable);
    if (forward) {
        lua_createtable(L, 0, 4);  // the shown table's own metatable, out of the scripts' reach
        lua_pushvalue(L, metatable);
        lua_pushcclosure(L, ReadShown, 1);
        lua_setfield(L, -2, "__index");
        lua_pushvalue(L, metatable);
        lua_pushcclosure(L, WriteShown, 1);
        lua_setfield(L, -2, "__newindex");
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
        PushKey(L, kShownKey);
        lua_pushvalue(L, metatable);
        lua_rawset(L, -3);
        lua_setmetatable(L, shown);
    }
    lua_settop(L, shown - 1);
}

// What scripts see of the managed metatable of the userdata at index, pushed; false
// (nothing pushed) when its metatable is none or not managed.
bool PushShown(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
    PushKey(L, kShownKey);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (!lua_isnil(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

bool IsProxyMetatable(lua_State* L, int metatable) {
    PushKey(L, kProxiesKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, metatable);
    lua_rawget(L, -2);
    const bool proxy = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return proxy;
}

// newproxy as the library has it: false or nothing, a bare userdata; true, one with a
// new metatable; a proxy, one sharing the proxy's metatable.
int NewProxy(lua_State* L) {
    lua_settop(L, 1);
    lua_newuserdata(L, 0);
    if (!lua_toboolean(L, 1)) return 1;
    if (lua_isboolean(L, 1)) {
        lua_newtable(L);
        lua_newtable(L);
        Manage(L, 3, true);
        PushKey(L, kProxiesKey);
        lua_rawget(L, LUA_REGISTRYINDEX);
        lua_pushvalue(L, 3);
        lua_pushboolean(L, 1);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    } else {
        const bool valid = lua_getmetatable(L, 1) && IsProxyMetatable(L, 3);
        luaL_argcheck(L, valid, 1, "boolean or proxy expected");
    }
    lua_setmetatable(L, 2);
    return 1;
}

// debug.setmetatable: a table given to a userdata is shown as it is, and the metatable
// Lua reads is a managed copy of it (the library's function is upvalue 1); what the
// quest changes in the table afterwards is not seen there. A table shown for a managed
// metatable (getmetatable of a proxy) gives that one.
int SetMetatable(lua_State* L) {
    lua_settop(L, 2);
    if (lua_type(L, 1) != LUA_TUSERDATA || !lua_istable(L, 2)) {
        lua_pushvalue(L, lua_upvalueindex(1));
        lua_insert(L, 1);
        lua_call(L, 2, 1);
        return 1;
    }
    if (lua_getmetatable(L, 2)) {
        PushKey(L, kShownKey);
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            lua_setmetatable(L, 1);
            lua_pushboolean(L, 1);
            return 1;
        }
        lua_settop(L, 2);
    }
    lua_newtable(L);  // 3
    lua_pushnil(L);
    while (lua_next(L, 2)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, 3);
    }
    lua_pushvalue(L, 2);
    Manage(L, 3, false);
    lua_setmetatable(L, 1);
    lua_pushboolean(L, 1);
    return 1;
}

// debug.getmetatable: a managed metatable is seen as scripts know it.
int GetMetatable(lua_State* L) {
    if (PushShown(L, 1)) return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

void NewWeakTable(lua_State* L, const char& key) {
    PushKey(L, key);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushstring(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void Wrap(lua_State* L, int table, const char* name, lua_CFunction f) {
    lua_getfield(L, table, name);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcclosure(L, f, 1);
    lua_setfield(L, table, name);
}

}  // namespace

void OpenFinalizers(lua_State* L) {
    NewWeakTable(L, kProxiesKey);
    lua_pushcfunction(L, NewProxy);
    lua_setglobal(L, "newproxy");
    lua_getglobal(L, "debug");
    if (lua_istable(L, -1)) {
        Wrap(L, lua_gettop(L), "setmetatable", SetMetatable);
        Wrap(L, lua_gettop(L), "getmetatable", GetMetatable);
    }
    lua_pop(L, 1);
    luaL_getmetatable(L, LUA_FILEHANDLE);
    if (lua_istable(L, -1)) {
        lua_newtable(L);
        Manage(L, lua_gettop(L) - 1, true);
    }
    lua_pop(L, 1);
}

}  // namespace korvel::api
