#pragma once
// Host functions that stand in front of a function of Lua's own library (os.time,
// io.open, ...) and hand the call on to it where they add nothing. The library's
// function is called as if the quest had called it: on the same stack, in the same
// environment (io's functions keep the close function of the files they open there),
// so its answers and error messages are the library's own, word for word.
#include <cstdio>

#include <lua.hpp>

namespace korvel {
class Player;
}

namespace korvel::api {

// A C function without upvalues, as the library's are: one that had upvalues would
// read the wrapper's when called through its pointer.
bool IsLibraryFunction(lua_State* L, int index);

// table.name (a global when table is null) becomes a closure of wrapper, whose
// upvalues are the Player and the library's function, in that function's environment.
// Nothing happens when the library's function is not there, or not a C function of
// its own (one without upvalues).
void WrapLibraryFunction(lua_State* L, Player& player, const char* table, const char* name,
                         lua_CFunction wrapper);

// Inside a wrapper: runs the library's function on the wrapper's stack as it is now and
// returns what it returns (its results are the top ones).
inline int CallLibrary(lua_State* L) {
    return lua_tocfunction(L, lua_upvalueindex(2))(L);
}

// The library's answer of a failed file call, as its own pushresult gives it: nil,
// "NAME: REASON" and the error number.
int PushFileFailure(lua_State* L, const char* name, int error);

// What lua_load reads of an open file, as luaL_loadfile reads it: extraLine gives a
// "\n" first, in place of a first line for the shell that was skipped.
struct FileReading {
    std::FILE* file = nullptr;
    bool extraLine = false;
    char buffer[LUAL_BUFFERSIZE];
};
const char* ReadFilePiece(lua_State* L, void* data, std::size_t* size);

}  // namespace korvel::api
