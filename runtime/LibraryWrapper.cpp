/*
 * Swaps library functions for host closures, and supplies the failure answer and the chunk reader
 * for file wrappers. A closure installed here has upvalues, so IsLibraryFunction rejects it and a
 * second wrapping leaves it alone.
 */
#include "runtime/LibraryWrapper.h"

#include <cstring>

namespace korvel::api {

bool IsLibraryFunction(lua_State* L, int index) {
    if (!lua_iscfunction(L, index)) return false;
    // Nothing is pushed when there is no upvalue, so only the other path pops.
    if (!lua_getupvalue(L, index, 1)) return true;
    lua_pop(L, 1);
    return false;
}

void WrapLibraryFunction(lua_State* L, Player& player, const char* table, const char* name,
                         lua_CFunction wrapper) {
    const int top = lua_gettop(L);
    if (table) lua_getglobal(L, table); else lua_pushvalue(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, name);
    if (!IsLibraryFunction(L, -1)) {
        lua_settop(L, top);
        return;
    }
    lua_pushlightuserdata(L, &player);
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, wrapper, 2);
    // The stack holds the table, the library's function and the closure, so -2 is the function
    // whose environment is shared.
    lua_getfenv(L, -2);
    lua_setfenv(L, -2);
    lua_setfield(L, -3, name);
    lua_settop(L, top);
}

int PushFileFailure(lua_State* L, const char* name, int error) {
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", name, std::strerror(error));
    lua_pushinteger(L, error);
    return 3;
}

const char* ReadFilePiece(lua_State*, void* data, std::size_t* size) {
    FileReading& r = *static_cast<FileReading*>(data);
    if (r.extraLine) {
        r.extraLine = false;
        *size = 1;
        return "\n";
    }
    if (std::feof(r.file)) return nullptr;
    *size = std::fread(r.buffer, 1, sizeof r.buffer, r.file);
    // A read error ends the chunk just as the end of the file does; std::ferror tells them apart.
    return *size > 0 ? r.buffer : nullptr;
}

}  // namespace korvel::api
