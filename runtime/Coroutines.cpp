// coroutine.create and coroutine.wrap as the library has them, except that each new
// coroutine is watched for its time like the chunk that makes it (ScriptHost): Lua gives
// every thread a hook of its own, and the watch of a chunk reaches only the main one.
#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/ScriptHost.h"

namespace korvel::api {
namespace {

// The library's create is upvalue 1; the new coroutine is left on top.
void CreateWatched(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    if (lua_State* co = lua_tothread(L, -1)) ScriptHost::WatchCoroutine(co);
}

int Create(lua_State* L) {
    CreateWatched(L);
    return 1;
}

// The function wrap returns: resumes its coroutine (upvalue 1) with the arguments and
// returns what it yields or returns; an error goes on to the caller, a string one with
// the caller's place in front, as the library's wrap does.
int ResumeWrapped(lua_State* L) {
    lua_State* co = lua_tothread(L, lua_upvalueindex(1));
    const int arguments = lua_gettop(L);
    if (lua_status(co) == 0 && lua_gettop(co) == 0) {
        lua_pushstring(L, "cannot resume dead coroutine");
    } else if (!lua_checkstack(co, arguments)) {
        lua_pushstring(L, "too many arguments to resume");
    } else {
        lua_xmove(L, co, arguments);
        const int status = lua_resume(co, arguments);
        if (status == 0 || status == LUA_YIELD) {
            const int results = lua_gettop(co);
            if (!lua_checkstack(L, results)) return luaL_error(L, "too many results to resume");
            lua_xmove(co, L, results);
            return results;
        }
        lua_xmove(co, L, 1);
    }
    if (lua_isstring(L, -1)) {
        luaL_where(L, 1);
        lua_insert(L, -2);
        lua_concat(L, 2);
    }
    return lua_error(L);
}

int Wrap(lua_State* L) {
    CreateWatched(L);
    lua_pushcclosure(L, ResumeWrapped, 1);
    return 1;
}

}  // namespace

void OpenCoroutines(lua_State* L) {
    lua_getglobal(L, "coroutine");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "create");
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, Create, 1);
    lua_setfield(L, -3, "create");
    lua_pushcclosure(L, Wrap, 1);
    lua_setfield(L, -2, "wrap");
    lua_pop(L, 1);
}

}  // namespace korvel::api
