/*
 * Hands Lua source text only: a chunk that starts like a compiled one fails as a syntax error
 * would, its message left on the stack.
 */
#include "runtime/TextChunks.h"

namespace korvel {

int RefuseBinaryChunk(lua_State* L, const char* call) {
    lua_pushfstring(L, "%s: compiled chunks are not loaded", call);
    return LUA_ERRSYNTAX;
}

int LoadTextChunk(lua_State* L, const char* bytes, std::size_t size, const char* chunkName, const char* call) {
    if (IsCompiledChunk(bytes, size)) return RefuseBinaryChunk(L, call);
    return luaL_loadbuffer(L, bytes, size, chunkName);
}

}  // namespace korvel
