// The sandbox a player may ask for (--sandbox) before running a quest from somewhere
// they do not trust: no programs started, no C code loaded, no exit, and the files a
// quest's Lua opens, runs, removes or renames only under the quest's folder and the
// current folder (where saves go). Names are resolved through "..", and symbolic links
// and a link in place of a new file are followed, so nothing escapes. Anything refused
// is a Lua error that names the call.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "base/FileName.h"
#include "base/FolderNames.h"
#include "base/PathParts.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/Quest.h"

namespace korvel::api {
namespace {

// The real path of name, or of its folder joined with its last part when it is not
// there yet (a file to be written). False when neither can be resolved, or the last
// part is a link whose target is not there.
bool Resolve(const char* name, char (&out)[PATH_MAX]) {
    if (::realpath(name, out)) return true;
    struct stat st;
    if (::lstat(name, &st) == 0) return false;  // a dangling link: it would lead elsewhere
    const char* slash = std::strrchr(name, '/');
    const char* leaf = slash ? slash + 1 : name;
    if (!*leaf || std::strcmp(leaf, ".") == 0 || std::strcmp(leaf, "..") == 0) return false;
    char folder[PATH_MAX];
    if (slash) {
        const std::size_t size = slash == name ? 1 : std::size_t(slash - name);
        if (size >= sizeof folder) return false;
        std::memcpy(folder, name, size);
        folder[size] = '\0';
    } else {
        std::strcpy(folder, ".");
    }
    char resolved[PATH_MAX];
    if (!::realpath(folder, resolved)) return false;
    return std::snprintf(out, sizeof out, "%s/%s", std::strcmp(resolved, "/") == 0 ? "" : resolved, leaf) <
           int(sizeof out);
}

bool Inside(const char* path, const char* root) {
    const std::size_t size = std::strlen(root);
    if (std::strncmp(path, root, size) != 0) return false;
    return path[size] == '\0' || path[size] == '/' || (size > 0 && root[size - 1] == '/');
}

// Whether a quest may touch the file name: under the quest's folder or the current one.
bool Allowed(Player& player, const char* name) noexcept {
    char path[PATH_MAX];
    if (!Resolve(name, path)) return false;
    char root[PATH_MAX];
    try {
        const SystemPath here = CurrentFolder();
        if (!here.empty() && ::realpath(here.c_str(), root) && Inside(path, root)) return true;
        const std::string quest = player.quest().path();
        if (quest.empty()) return false;
        const SystemPath folder = SystemPath::FromHost(FolderPart(quest).empty() ? "." : FolderPart(quest), &player.folderListings());
        return ::realpath(folder.c_str(), root) && Inside(path, root);
    } catch (...) {
        return false;
    }
}

[[noreturn]] void Refuse(lua_State* L, const char* call, const char* name) {
    lua_pushfstring(L, "%s: \"%s\" is outside the quest's folder (the sandbox is on)", call, name);
    lua_error(L);
    std::abort();
}

// Upvalues: the Player, the library's own function, the call's name, and the argument
// indices that are file names (1, or 1 and 2 for os.rename).
int Limited(lua_State* L) {
    Player& player = PlayerOf(L);
    const char* call = lua_tostring(L, lua_upvalueindex(3));
    const int names = static_cast<int>(lua_tointeger(L, lua_upvalueindex(4)));
    for (int i = 1; i <= names; ++i) {
        const char* name = lua_tostring(L, i);
        if (!name) {
            // dofile() and io.lines() read standard input, io.input() and io.output()
            // ask for the current file: no name, nothing opened.
            if (lua_isnoneornil(L, i) && std::strcmp(call, "io.open") != 0 &&
                std::strcmp(call, "os.rename") != 0 && std::strcmp(call, "os.remove") != 0 &&
                std::strcmp(call, "dofile") != 0)
                break;
            if (lua_type(L, i) == LUA_TUSERDATA) break;  // io.input(file) takes an open file
            lua_pushfstring(L, "%s: a file name is needed (the sandbox is on)", call);
            lua_error(L);
        }
        if (!Allowed(player, name)) Refuse(L, call, name);
    }
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int NotAllowed(lua_State* L) {
    lua_pushfstring(L, "%s is not allowed (the sandbox is on)", lua_tostring(L, lua_upvalueindex(1)));
    lua_error(L);
    return 0;
}

void Limit(lua_State* L, Player& player, const char* table, const char* name, int names) {
    if (table) lua_getglobal(L, table); else lua_pushvalue(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushlightuserdata(L, &player);
    lua_getfield(L, -2, name);
    if (table) lua_pushfstring(L, "%s.%s", table, name); else lua_pushstring(L, name);
    lua_pushinteger(L, names);
    lua_pushcclosure(L, Limited, 4);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

void Remove(lua_State* L, const char* table, const char* name) {
    lua_getglobal(L, table);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushfstring(L, "%s.%s", table, name);
    lua_pushcclosure(L, NotAllowed, 1);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

}  // namespace

bool SandboxAllows(Player& player, const char* systemName) noexcept { return Allowed(player, systemName); }

void OpenSandbox(lua_State* L, Player& player) {
    Remove(L, "os", "execute");
    Remove(L, "os", "exit");
    Remove(L, "io", "popen");
    Remove(L, "package", "loadlib");
    // What would reach the limited functions' own upvalues or switch the time watch off.
    for (const char* name : {"getupvalue", "setupvalue", "getregistry", "sethook", "gethook"})
        Remove(L, "debug", name);
    // No C modules: only the preload table and the searcher of Lua modules stay.
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaders");
        if (lua_istable(L, -1)) {
            for (int i = int(lua_objlen(L, -1)); i > 2; --i) {
                lua_pushnil(L);
                lua_rawseti(L, -2, i);
            }
        }
        lua_pop(L, 1);
        lua_pushstring(L, "");
        lua_setfield(L, -2, "cpath");
    }
    lua_pop(L, 1);
    Limit(L, player, "io", "open", 1);
    Limit(L, player, "io", "lines", 1);
    Limit(L, player, "io", "input", 1);
    Limit(L, player, "io", "output", 1);
    Limit(L, player, "os", "remove", 1);
    Limit(L, player, "os", "rename", 2);
    Limit(L, player, nullptr, "dofile", 1);
    Limit(L, player, nullptr, "loadfile", 1);
}

}  // namespace korvel::api
