// The sandbox's own io.open, io.lines, io.input, io.output, dofile, loadfile, os.remove
// and os.rename. They do the work themselves: each opens the file beneath the
// sandbox's folders (runtime/SandboxFolders) and hands Lua a file of the io library (a
// FILE* userdata with the library's metatable, in the library's environment, so
// close, gc and io.write treat it as their own). No function of the library that takes
// a name is kept anywhere Lua could reach it. While the file overlay is on (a replay)
// the names are checked as always and then read from, or written to, its copies.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/FileOverlay.h"
#include "runtime/HostFunction.h"
#include "runtime/LibraryWrapper.h"
#include "runtime/SandboxFolders.h"
#include "runtime/TextChunks.h"

namespace korvel::api {
namespace {

const int kInput = 1, kOutput = 2;  // where liolib keeps the current files in its environment

// open(2)'s flags of an fopen mode, or -1 for a mode fopen refuses.
int Flags(const char* mode, bool& keep, bool& mustExist) {
    const int both = std::strchr(mode, '+') ? O_RDWR : 0;
    keep = mode[0] == 'a' || (mode[0] == 'r' && both);
    mustExist = mode[0] == 'r';
    switch (mode[0]) {
        case 'r': return both ? O_RDWR : O_RDONLY;
        case 'w': return (both ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        case 'a': return (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default: return -1;
    }
}

// The descriptor name opens with flags beneath folders, in the overlay's view while it
// is on; -1 and errno (SandboxFolders::kOutside for a name the sandbox refuses).
int OpenIn(const SandboxFolders& folders, FileOverlay& overlay, const char* name, int flags, bool keep,
           bool mustExist) {
    if (!overlay.on()) {
        if (flags != O_RDONLY && folders.Holds(name)) overlay.Changing(name);
        return folders.Open(name, flags);
    }
    if (!folders.Holds(name)) {
        errno = SandboxFolders::kOutside;
        return -1;
    }
    char copy[PATH_MAX];
    if (flags != O_RDONLY) {
        if (const int error = overlay.ForWriting(name, keep, mustExist, copy)) {
            errno = error;
            return -1;
        }
        return ::open(copy, (flags & ~O_TRUNC) | O_CLOEXEC, 0666);
    }
    switch (overlay.ForReading(name, copy)) {
        case FileOverlay::View::Real: return folders.Open(name, flags);
        case FileOverlay::View::Removed: errno = ENOENT; return -1;
        case FileOverlay::View::Copy: return ::open(copy, O_RDONLY | O_CLOEXEC);
    }
    return -1;
}

// The same for an fopen mode, beneath the sandbox's folders; errno is taken before
// the folders are closed.
int OpenFile(Player& player, const char* name, const char* mode) noexcept {
    bool keep = false, mustExist = false;
    const int flags = Flags(mode, keep, mustExist);
    int fd = -1, error = flags < 0 ? EINVAL : 0;
    if (flags >= 0) {
        try {
            const SandboxFolders folders(SandboxFolderNames(player));
            fd = OpenIn(folders, player.overlay(), name, flags, keep, mustExist);
            error = errno;
        } catch (...) {
            error = ENOMEM;
        }
    }
    errno = error;
    return fd;
}

// A file of the io library on the stack, made before anything is opened (as liolib
// makes its own), so a memory error leaves no file open.
FILE** PushNewFile(lua_State* L) {
    auto* file = static_cast<FILE**>(lua_newuserdata(L, sizeof(FILE*)));
    *file = nullptr;
    luaL_getmetatable(L, LUA_FILEHANDLE);
    lua_setmetatable(L, -2);
    return file;
}

// The file pushed and opened, or 0 with errno; raises for a name outside.
bool PushOpened(lua_State* L, const char* call, const char* name, const char* mode) {
    FILE** file = PushNewFile(L);
    const int fd = OpenFile(PlayerOf(L), name, mode);
    if (fd < 0) {
        if (errno == SandboxFolders::kOutside) RefuseOutside(L, call, name);
        return false;
    }
    *file = ::fdopen(fd, mode);
    if (*file) return true;
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
}

// The argument error io.lines and io.input raise for a file they cannot open.
int FileArgumentError(lua_State* L, const char* name, int error) {
    lua_pushfstring(L, "%s: %s", name, std::strerror(error));
    return luaL_argerror(L, 1, lua_tostring(L, -1));
}

int Open(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    if (PushOpened(L, "io.open", name, mode)) return 1;
    return PushFileFailure(L, name, errno);
}

// Calls file:method() with the file at index, leaving results results.
// The arguments are on the top; index is absolute or an upvalue's.
void CallMethod(lua_State* L, int index, const char* method, int arguments, int results) {
    lua_getfield(L, index, method);
    lua_insert(L, -1 - arguments);
    lua_pushvalue(L, index);
    lua_insert(L, -1 - arguments);
    lua_call(L, 1 + arguments, results);
}

// The iterator of io.lines(name): the file's lines, and the file closed after the last.
int NextLine(lua_State* L) {
    lua_pushliteral(L, "*l");
    CallMethod(L, lua_upvalueindex(1), "read", 1, 1);
    if (!lua_isnil(L, -1)) return 1;
    CallMethod(L, lua_upvalueindex(1), "close", 0, 0);
    return 1;
}

int Lines(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        lua_rawgeti(L, LUA_ENVIRONINDEX, kInput);
        CallMethod(L, lua_gettop(L), "lines", 0, 1);
        return 1;
    }
    const char* name = luaL_checkstring(L, 1);
    if (!PushOpened(L, "io.lines", name, "r")) return FileArgumentError(L, name, errno);
    lua_pushcclosure(L, NextLine, 1);
    return 1;
}

// io.input and io.output: the current file, set first from a name or a file.
int CurrentFile(lua_State* L, int which, const char* call, const char* mode) {
    if (!lua_isnoneornil(L, 1)) {
        if (const char* name = lua_tostring(L, 1)) {
            if (!PushOpened(L, call, name, mode)) return FileArgumentError(L, name, errno);
        } else {
            if (!*static_cast<FILE**>(luaL_checkudata(L, 1, LUA_FILEHANDLE)))
                return luaL_error(L, "attempt to use a closed file");
            lua_pushvalue(L, 1);
        }
        lua_rawseti(L, LUA_ENVIRONINDEX, which);
    }
    lua_rawgeti(L, LUA_ENVIRONINDEX, which);
    return 1;
}

int InputFile(lua_State* L) { return CurrentFile(L, kInput, "io.input", "r"); }
int OutputFile(lua_State* L) { return CurrentFile(L, kOutput, "io.output", "w"); }

// The chunk of the file name, as luaL_loadfile loads it but only as text, or its
// message; raises for a name outside.
int LoadText(lua_State* L, const char* call, const char* name) {
    // Everything Lua allocates comes before the file is opened or after it is closed,
    // so an error raised meanwhile (a finalizer's) leaves nothing open.
    lua_pushfstring(L, "@%s", name);
    const int chunkName = lua_gettop(L);
    const int fd = OpenFile(PlayerOf(L), name, "r");
    if (fd < 0 && errno == SandboxFolders::kOutside) RefuseOutside(L, call, name);
    FileReading r;
    r.file = fd < 0 ? nullptr : ::fdopen(fd, "r");
    if (!r.file) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        lua_pushfstring(L, "cannot open %s: %s", name, std::strerror(error));
        lua_remove(L, chunkName);
        return LUA_ERRFILE;
    }
    int c = std::getc(r.file);
    if (c == '#') {  // a first line for the shell
        r.extraLine = true;
        while ((c = std::getc(r.file)) != EOF && c != '\n') {}
        if (c == '\n') c = std::getc(r.file);
    }
    if (c == LUA_SIGNATURE[0]) {
        std::fclose(r.file);
        lua_pop(L, 1);
        return korvel::RefuseBinaryChunk(L, call);
    }
    if (c != EOF) std::ungetc(c, r.file);
    const int status = lua_load(L, ReadFilePiece, &r, lua_tostring(L, chunkName));
    const bool failed = std::ferror(r.file);
    std::fclose(r.file);
    lua_remove(L, chunkName);
    if (!failed) return status;
    lua_pop(L, 1);
    lua_pushfstring(L, "cannot read %s", name);
    return LUA_ERRFILE;
}

int LoadFile(lua_State* L) {
    if (LoadText(L, "loadfile", luaL_checkstring(L, 1)) == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int DoFile(lua_State* L) {
    const char* name = lua_tostring(L, 1);
    if (!name) return luaL_error(L, "dofile: a file name is needed (the sandbox is on)");
    const int top = lua_gettop(L);
    if (LoadText(L, "dofile", name) != 0) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - top;
}

// What os.remove and os.rename do with the names; kOutside for one outside.
int RemoveFile(Player& player, const char* name) noexcept {
    try {
        const SandboxFolders folders(SandboxFolderNames(player));
        FileOverlay& overlay = player.overlay();
        if (!folders.Holds(name)) return SandboxFolders::kOutside;
        if (overlay.on()) return overlay.Remove(name);
        overlay.Changing(name);
        return folders.Remove(name);
    } catch (...) {
        return ENOMEM;
    }
}

// Which of the names is outside: 0 none, 1 or 2.
int RenameFile(Player& player, const char* from, const char* to, int& outside) noexcept {
    try {
        const SandboxFolders folders(SandboxFolderNames(player));
        outside = !folders.Holds(from) ? 1 : !folders.Holds(to) ? 2 : 0;
        if (outside) return SandboxFolders::kOutside;
        FileOverlay& overlay = player.overlay();
        if (overlay.on()) return overlay.Rename(from, to);
        overlay.Changing(from);
        overlay.Changing(to);
        const int error = folders.Rename(from, to);
        if (error == SandboxFolders::kOutside) outside = 1;
        return error;
    } catch (...) {
        return ENOMEM;
    }
}

int Answer(lua_State* L, int error, const char* name) {
    if (error) return PushFileFailure(L, name, error);
    lua_pushboolean(L, 1);
    return 1;
}

int Remove(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const int error = RemoveFile(PlayerOf(L), name);
    if (error == SandboxFolders::kOutside) RefuseOutside(L, "os.remove", name);
    return Answer(L, error, name);
}

int Rename(lua_State* L) {
    const char* from = luaL_checkstring(L, 1);
    const char* to = luaL_checkstring(L, 2);
    int outside = 0;
    const int error = RenameFile(PlayerOf(L), from, to, outside);
    if (outside) RefuseOutside(L, "os.rename", outside == 1 ? from : to);
    return Answer(L, error, from);
}

// table.name (a global when table is null) becomes fn, a closure of the Player in the
// io library's environment, where liolib keeps its current files and how to close
// the files it makes.
void Replace(lua_State* L, Player& player, const char* table, const char* name, lua_CFunction fn, int io) {
    if (table) lua_getglobal(L, table); else lua_pushvalue(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, &player);
        lua_pushcclosure(L, fn, 1);
        lua_getfield(L, io, "open");
        if (lua_isfunction(L, -1)) {
            lua_getfenv(L, -1);
            lua_setfenv(L, -3);
        }
        lua_pop(L, 1);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

}  // namespace

void OpenSandboxFiles(lua_State* L, Player& player) {
    lua_getglobal(L, "io");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    const int io = lua_gettop(L);
    // io.open last: the others take its environment.
    Replace(L, player, "io", "lines", Lines, io);
    Replace(L, player, "io", "input", InputFile, io);
    Replace(L, player, "io", "output", OutputFile, io);
    Replace(L, player, nullptr, "dofile", DoFile, io);
    Replace(L, player, nullptr, "loadfile", LoadFile, io);
    Replace(L, player, "os", "remove", Remove, io);
    Replace(L, player, "os", "rename", Rename, io);
    Replace(L, player, "io", "open", Open, io);
    lua_pop(L, 1);
}

}  // namespace korvel::api
