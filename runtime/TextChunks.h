#pragma once
// Chunks the host loads are text. Lua 5.1 runs a compiled chunk (one that starts with
// "\27Lua") without verifying it, so a crafted one corrupts the interpreter: the
// loaders that take a quest's bytes refuse them, in one way.
#include <cstddef>

#include <lua.hpp>

namespace korvel {

inline bool IsCompiledChunk(const char* bytes, std::size_t size) {
    return size > 0 && bytes[0] == LUA_SIGNATURE[0];
}

// Pushes the refusal, naming the call, and returns LUA_ERRSYNTAX, as a load that failed.
int RefuseBinaryChunk(lua_State* L, const char* call);

// luaL_loadbuffer of text only; a compiled chunk is refused in call's name.
int LoadTextChunk(lua_State* L, const char* bytes, std::size_t size, const char* chunkName, const char* call);

}  // namespace korvel
