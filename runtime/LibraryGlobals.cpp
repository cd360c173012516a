// get, set, execstring: globals by composed names, and code run from a text.
#include <cstring>

#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/TextChunks.h"

namespace korvel::api {

// The name is one global name: a dot in it is part of the name.
int Get(lua_State* L) {
    PushArgumentText(L, 1, lua_gettop(L), nullptr);
    lua_gettable(L, LUA_GLOBALSINDEX);
    return 1;
}

// The last argument is the value, the ones before it make the name. With no
// arguments at all there is no value to store, so nothing happens.
int Set(lua_State* L) {
    const int n = lua_gettop(L);
    if (n == 0) return 0;
    PushArgumentText(L, 1, n - 1, nullptr);
    lua_pushvalue(L, n);
    lua_settable(L, LUA_GLOBALSINDEX);
    return 0;
}

// Compile and run errors are swallowed; results are dropped.
int ExecString(lua_State* L) {
    const int top = lua_gettop(L);
    const char* code = PushArgumentText(L, 1, top, nullptr);
    if (LoadTextChunk(L, code, std::strlen(code), code, "execstring") == 0) lua_pcall(L, 0, LUA_MULTRET, 0);
    lua_settop(L, top);
    return 0;
}

}  // namespace korvel::api
