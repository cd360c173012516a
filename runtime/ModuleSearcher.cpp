#include "runtime/ModuleSearcher.h"

#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <string>

#include "base/FileName.h"
#include "base/Files.h"
#include "runtime/GameFolder.h"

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

enum class Found { None, Loaded, Failed };

// Loads the chunk of the file a host name means, when it can be read, named as Lua
// names a file's chunk ("@" and the name). Loaded: the chunk is pushed; Failed: the
// message is pushed, or written to message when Lua was not reached. lua_load runs
// protected, so nothing raises through this frame with its C++ objects.
Found LoadIfThere(lua_State* L, const GameFolder& folder, const char* hostName, char* message,
                  std::size_t size) noexcept {
    try {
        const SystemPath file = folder.File(hostName);
        std::FILE* f = std::fopen(file.c_str(), "r");
        if (!f) return Found::None;
        std::fclose(f);
        std::string bytes = ReadFileBytes(file);
        // A first line starting with '#' is skipped as Lua does, keeping the line count.
        if (!bytes.empty() && bytes[0] == '#') bytes.erase(0, bytes.find('\n'));
        const std::string chunkName = std::string("@") + hostName;
        return luaL_loadbuffer(L, bytes.data(), bytes.size(), chunkName.c_str()) == 0 ? Found::Loaded
                                                                                      : Found::Failed;
    } catch (const std::exception& e) {
        std::snprintf(message, size, "%s", e.what());
    }
    lua_pushstring(L, message);
    return Found::Failed;
}

// package.loaders[2]: the loader of the first template's file that is there, or the
// list of the files tried. The package table is the first upvalue, as Lua's searcher has
// it for its environment; the game's folder the second.
int SearchPath(lua_State* L) {
    const auto& folder = *static_cast<const GameFolder*>(lua_touserdata(L, lua_upvalueindex(2)));
    const char* module = luaL_checkstring(L, 1);
    const char* name = luaL_gsub(L, module, ".", "/");
    lua_getfield(L, lua_upvalueindex(1), "path");
    const char* path = lua_tostring(L, -1);
    if (!path) return luaL_error(L, "'package.path' must be a string");
    lua_pushliteral(L, "");
    auto* listings = static_cast<FolderListings*>(lua_touserdata(L, lua_upvalueindex(2)));
    char message[256];
    while ((path = PushNextTemplate(L, path)) != nullptr) {
        const char* fileName = luaL_gsub(L, lua_tostring(L, -1), "?", name);
        lua_remove(L, -2);
        switch (LoadIfThere(L, folder, fileName, message, sizeof message)) {
        case Found::Loaded:
            return 1;
        case Found::Failed:
            // Named as Lua's own searcher names a module that does not load.
            return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", module, fileName,
                              lua_tostring(L, -1));
        case Found::None:
            break;
        }
        lua_pushfstring(L, "\n\tno file '%s'", fileName);
        lua_remove(L, -2);
        lua_concat(L, 2);
    }
    return 1;
}

}  // namespace

void InstallModuleSearcher(lua_State* L, const GameFolder& folder) {
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaders");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, -2);
            lua_pushlightuserdata(L, const_cast<GameFolder*>(&folder));
            lua_pushcclosure(L, SearchPath, 2);
            lua_rawseti(L, -2, kPathSearcher);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace korvel
