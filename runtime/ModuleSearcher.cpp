#include "runtime/ModuleSearcher.h"

#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "base/FileName.h"
#include "base/Files.h"
#include "runtime/Api.h"
#include "runtime/GameFolder.h"
#include "runtime/SandboxFolders.h"
#include "runtime/TextChunks.h"

namespace korvel {
namespace {

const int kPathSearcher = 2;  // package.loaders: preload, path, cpath, all-in-one

// The template that starts at path pushed, and where the next one is sought; nullptr
// (nothing pushed) past the last.
const char* PushNextTemplate(lua_State* L, const char* path) {
    while (*path == ';') ++path;
    if (*path == '\0') return nullptr;
    const char* end = std::strchr(path, ';');
    if (!end) end = path + std::strlen(path);
    lua_pushlstring(L, path, static_cast<std::size_t>(end - path));
    return end;
}

enum class Found { None, Outside, Loaded, Failed };

// The searcher's upvalues after the package table: where it reads, the game's folder,
// and under the sandbox only beneath the sandbox's folders for modules.
struct Searching {
    const GameFolder* folder;
    Player* sandboxed;
};

bool ReadAll(int fd, std::string& bytes) {
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) return false;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// The module file's bytes beneath the sandbox's folders (the overlay's copy when it has
// one); None when it cannot be read.
Found ReadConfined(const Searching& s, const char* hostName, std::string& bytes) {
    const SandboxFolders beneath(api::SandboxFolderNames(*s.sandboxed, api::SandboxReach::Modules));
    const SystemPath disk = s.folder->DiskFile(hostName);
    if (!beneath.Holds(disk.c_str())) return Found::Outside;
    const SystemPath file = s.folder->File(hostName);
    const int fd = file.str() == disk.str() ? beneath.Open(disk.c_str(), O_RDONLY)
                                            : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == SandboxFolders::kOutside ? Found::Outside : Found::None;
    const bool read = ReadAll(fd, bytes);
    ::close(fd);
    return read ? Found::Loaded : Found::None;
}

// Loads the chunk of the file a host name means, when it can be read, named as Lua
// names a file's chunk ("@" and the name). Loaded: the chunk is pushed; Failed: the
// message is pushed, or written to message when Lua was not reached. lua_load runs
// protected, so nothing raises through this frame with its C++ objects.
Found LoadIfThere(lua_State* L, const Searching& s, const char* hostName, char* message,
                  std::size_t size) noexcept {
    try {
        std::string bytes;
        if (s.sandboxed) {
            const Found found = ReadConfined(s, hostName, bytes);
            if (found != Found::Loaded) return found;
        } else {
            const SystemPath file = s.folder->File(hostName);
            std::FILE* f = std::fopen(file.c_str(), "r");
            if (!f) return Found::None;
            std::fclose(f);
            bytes = ReadFileBytes(file);
        }
        // A first line starting with '#' is skipped as Lua does, keeping the line count.
        if (!bytes.empty() && bytes[0] == '#') bytes.erase(0, bytes.find('\n'));
        const std::string chunkName = std::string("@") + hostName;
        const int status = s.sandboxed ? LoadTextChunk(L, bytes.data(), bytes.size(), chunkName.c_str(), "require")
                                       : luaL_loadbuffer(L, bytes.data(), bytes.size(), chunkName.c_str());
        return status == 0 ? Found::Loaded : Found::Failed;
    } catch (const std::exception& e) {
        std::snprintf(message, size, "%s", e.what());
    }
    lua_pushstring(L, message);
    return Found::Failed;
}

// package.loaders[2]: the loader of the first template's file that is there, or the
// list of the files tried. The package table is the first upvalue, as Lua's searcher has
// it for its environment; the game's folder the second; the Player whose sandbox is on
// (or nil) the third.
int SearchPath(lua_State* L) {
    const Searching searching{static_cast<const GameFolder*>(lua_touserdata(L, lua_upvalueindex(2))),
                              static_cast<Player*>(lua_touserdata(L, lua_upvalueindex(3)))};
    const char* module = luaL_checkstring(L, 1);
    const char* name = luaL_gsub(L, module, ".", "/");
    lua_getfield(L, lua_upvalueindex(1), "path");
    const char* path = lua_tostring(L, -1);
    if (!path) return luaL_error(L, "'package.path' must be a string");
    lua_pushliteral(L, "");
    char message[256];
    while ((path = PushNextTemplate(L, path)) != nullptr) {
        const char* fileName = luaL_gsub(L, lua_tostring(L, -1), "?", name);
        lua_remove(L, -2);
        const Found found = LoadIfThere(L, searching, fileName, message, sizeof message);
        switch (found) {
        case Found::Loaded:
            return 1;
        case Found::Failed:
            // Named as Lua's own searcher names a module that does not load.
            return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", module, fileName,
                              lua_tostring(L, -1));
        case Found::None:
        case Found::Outside:
            break;
        }
        lua_pushfstring(L, found == Found::Outside ? "\n\tno file '%s' (outside the quest's folder: the sandbox is on)"
                                                   : "\n\tno file '%s'",
                        fileName);
        lua_remove(L, -2);
        lua_concat(L, 2);
    }
    return 1;
}

}  // namespace

void InstallModuleSearcher(lua_State* L, const GameFolder& folder, Player* sandboxed) {
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaders");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, -2);
            lua_pushlightuserdata(L, const_cast<GameFolder*>(&folder));
            if (sandboxed) lua_pushlightuserdata(L, sandboxed); else lua_pushnil(L);
            lua_pushcclosure(L, SearchPath, 3);
            lua_rawseti(L, -2, kPathSearcher);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace korvel
