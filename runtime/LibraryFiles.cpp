// The file functions of Lua's library (io.open, io.lines, io.input, io.output, dofile,
// loadfile, os.remove, os.rename) in front of the game's file overlay
// (runtime/FileOverlay): while it is on they read the overlay's copies and write only
// there, and answer as the library would in the overlay's view of the files. While it
// is off each is the library's own function at the cost of one check.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/FileOverlay.h"
#include "runtime/HostFunction.h"
#include "runtime/LibraryWrapper.h"

namespace korvel::api {
namespace {

FileOverlay& OverlayOf(lua_State* L) { return PlayerOf(L).overlay(); }

// The library's call with the file at index 1 in place of the name the quest gave.
int CallWithFile(lua_State* L, const char* file) {
    lua_pushstring(L, file);
    lua_replace(L, 1);
    return CallLibrary(L);
}

// The argument error io.lines and io.input raise for a file they cannot open.
int FileArgumentError(lua_State* L, const char* name, int error) {
    lua_pushfstring(L, "%s: %s", name, std::strerror(error));
    return luaL_argerror(L, 1, lua_tostring(L, -1));
}

// Whether fopen's mode writes; keep: it keeps the bytes there ("a", "r+");
// mustExist: it opens only a file that is there ("r+").
bool Writes(const char* mode, bool& keep, bool& mustExist) {
    keep = mode[0] == 'a' || (mode[0] == 'r' && std::strchr(mode, '+'));
    mustExist = mode[0] == 'r';
    return mode[0] == 'w' || keep;
}

// What the file held before the game's first change to it, for a replay.
void Changing(lua_State* L, int index) { OverlayOf(L).Changing(lua_tostring(L, index)); }

bool WritingMode(lua_State* L) {
    const char* mode = lua_tostring(L, 2);
    bool keep = false, mustExist = false;
    return mode && Writes(mode, keep, mustExist);
}

int Open(lua_State* L) {
    if (!OverlayOf(L).on()) {
        if (WritingMode(L)) Changing(L, 1);
        return CallLibrary(L);
    }
    const char* name = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    char file[PATH_MAX];
    bool keep = false, mustExist = false;
    if (Writes(mode, keep, mustExist)) {
        if (const int error = OverlayOf(L).ForWriting(name, keep, mustExist, file)) return PushFileFailure(L, name, error);
    } else if (mode[0] != 'r') {
        return CallLibrary(L);  // a mode fopen refuses, before it touches anything
    } else {
        const FileOverlay::View view = OverlayOf(L).ForReading(name, file);
        if (view == FileOverlay::View::Real) return CallLibrary(L);
        if (view == FileOverlay::View::Removed) return PushFileFailure(L, name, ENOENT);
    }
    lua_settop(L, 2);
    lua_pushvalue(L, 1);  // the name, for the message
    const int results = CallWithFile(L, file);
    if (results == 3 && lua_isnil(L, -3)) return PushFileFailure(L, lua_tostring(L, 3), int(lua_tointeger(L, -1)));
    return results;
}

// io.lines(name) and io.input(name), which open a file for reading.
int ReadNamed(lua_State* L) {
    const char* name = lua_tostring(L, 1);
    char file[PATH_MAX];
    switch (OverlayOf(L).ForReading(name, file)) {
        case FileOverlay::View::Real: return CallLibrary(L);
        case FileOverlay::View::Removed: return FileArgumentError(L, name, ENOENT);
        case FileOverlay::View::Copy: break;
    }
    return CallWithFile(L, file);
}

int Lines(lua_State* L) {
    if (!OverlayOf(L).on() || lua_isnoneornil(L, 1)) return CallLibrary(L);
    luaL_checkstring(L, 1);
    return ReadNamed(L);
}

int InputFile(lua_State* L) {
    if (!OverlayOf(L).on() || !lua_isstring(L, 1)) return CallLibrary(L);
    return ReadNamed(L);
}

int OutputFile(lua_State* L) {
    if (!OverlayOf(L).on() && lua_isstring(L, 1)) Changing(L, 1);
    if (!OverlayOf(L).on() || !lua_isstring(L, 1)) return CallLibrary(L);
    const char* name = lua_tostring(L, 1);
    char file[PATH_MAX];
    if (const int error = OverlayOf(L).ForWriting(name, false, false, file)) return FileArgumentError(L, name, error);
    return CallWithFile(L, file);
}

int CannotLoad(lua_State* L, const char* what, const char* name, int error, int chunkName) {
    lua_pushfstring(L, "cannot %s %s: %s", what, name, std::strerror(error));
    lua_remove(L, chunkName);
    return LUA_ERRFILE;
}

// luaL_loadfile of file (null: a removed name) with the chunk named as the quest named
// it, so messages and tracebacks give that name.
int LoadAs(lua_State* L, const char* file, const char* name) {
    lua_pushfstring(L, "@%s", name);
    const int chunkName = lua_gettop(L);
    FileReading r;
    r.file = file ? std::fopen(file, "r") : nullptr;
    if (!r.file) return CannotLoad(L, "open", name, file ? errno : ENOENT, chunkName);
    int c = std::getc(r.file);
    if (c == '#') {  // a first line for the shell
        r.extraLine = true;
        while ((c = std::getc(r.file)) != EOF && c != '\n') {}
        if (c == '\n') c = std::getc(r.file);
    }
    if (c == LUA_SIGNATURE[0]) {  // a compiled chunk: read as bytes
        if (!(r.file = std::freopen(file, "rb", r.file))) return CannotLoad(L, "reopen", name, errno, chunkName);
        while ((c = std::getc(r.file)) != EOF && c != LUA_SIGNATURE[0]) {}
        r.extraLine = false;
    }
    std::ungetc(c, r.file);
    const int status = lua_load(L, ReadFilePiece, &r, lua_tostring(L, chunkName));
    const int failed = std::ferror(r.file);
    std::fclose(r.file);
    if (failed) {
        lua_settop(L, chunkName);
        return CannotLoad(L, "read", name, EIO, chunkName);
    }
    lua_remove(L, chunkName);
    return status;
}

// The chunk a name means in the overlay's view, on the stack, or its error message;
// real: the name is the real file's, for the library's own function.
int LoadNamed(lua_State* L, const char* name, bool& real) {
    char file[PATH_MAX];
    const FileOverlay::View view = OverlayOf(L).ForReading(name, file);
    real = view == FileOverlay::View::Real;
    return real ? 0 : LoadAs(L, view == FileOverlay::View::Copy ? file : nullptr, name);
}

int DoFile(lua_State* L) {
    if (!OverlayOf(L).on() || lua_isnoneornil(L, 1)) return CallLibrary(L);
    const char* name = luaL_checkstring(L, 1);
    const int top = lua_gettop(L);
    bool real = false;
    if (LoadNamed(L, name, real) != 0) return lua_error(L);
    if (real) return CallLibrary(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - top;
}

int LoadFile(lua_State* L) {
    if (!OverlayOf(L).on() || lua_isnoneornil(L, 1)) return CallLibrary(L);
    const char* name = luaL_checkstring(L, 1);
    bool real = false;
    const int status = LoadNamed(L, name, real);
    if (real) return CallLibrary(L);
    if (status == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int Answer(lua_State* L, int error, const char* name) {
    if (error) return PushFileFailure(L, name, error);
    lua_pushboolean(L, 1);
    return 1;
}

int Remove(lua_State* L) {
    if (!OverlayOf(L).on()) {
        Changing(L, 1);
        return CallLibrary(L);
    }
    const char* name = luaL_checkstring(L, 1);
    return Answer(L, OverlayOf(L).Remove(name), name);
}

int Rename(lua_State* L) {
    if (!OverlayOf(L).on()) {
        Changing(L, 1);
        Changing(L, 2);
        return CallLibrary(L);
    }
    const char* from = luaL_checkstring(L, 1);
    const char* to = luaL_checkstring(L, 2);
    return Answer(L, OverlayOf(L).Rename(from, to), from);
}

}  // namespace

void OpenFiles(lua_State* L, Player& player) {
    WrapLibraryFunction(L, player, "io", "open", Open);
    WrapLibraryFunction(L, player, "io", "lines", Lines);
    WrapLibraryFunction(L, player, "io", "input", InputFile);
    WrapLibraryFunction(L, player, "io", "output", OutputFile);
    WrapLibraryFunction(L, player, nullptr, "dofile", DoFile);
    WrapLibraryFunction(L, player, nullptr, "loadfile", LoadFile);
    WrapLibraryFunction(L, player, "os", "remove", Remove);
    WrapLibraryFunction(L, player, "os", "rename", Rename);
}

}  // namespace korvel::api
