// The sandbox a player may ask for (--sandbox) before running a quest from somewhere
// they do not trust: no programs started, no C code or compiled chunks loaded, no
// exit, no debug library, nothing of the environment, and the files a quest names
// only beneath the quest's folder and the game's save folder (SandboxFolderNames).
// The file functions do their own work (SandboxFiles.cpp), so no function of the
// library that takes a name is left where Lua could reach it. Anything refused is a
// Lua error that names the call.
#include <cstdlib>
#include <string>
#include <vector>

#include <lua.hpp>

#include "base/FileName.h"
#include "base/PathParts.h"
#include "page/PageControl.h"
#include "runtime/Api.h"
#include "runtime/GameFolder.h"
#include "runtime/HostFunction.h"
#include "runtime/Quest.h"
#include "runtime/SandboxFolders.h"
#include "runtime/TextChunks.h"

namespace korvel::api {
namespace {

int NotAllowed(lua_State* L) {
    lua_pushfstring(L, "%s is not allowed (the sandbox is on)", lua_tostring(L, lua_upvalueindex(1)));
    return lua_error(L);
}

// os.getenv's answer for a variable that is not set.
int Unset(lua_State* L) {
    lua_pushnil(L);
    return 1;
}

void Replace(lua_State* L, const char* table, const char* name, lua_CFunction fn) {
    lua_getglobal(L, table);
    if (lua_istable(L, -1)) {
        lua_pushfstring(L, "%s.%s", table, name);
        lua_pushcclosure(L, fn, 1);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}

void Remove(lua_State* L, const char* table, const char* name) { Replace(L, table, name, NotAllowed); }

// The debug library reaches every function's upvalues, the call stack (and so the
// functions on it), hooks and host objects' environments: it goes whole. A table of
// refusals stands in its place so that a quest that uses it learns why; traceback,
// which only reads, stays.
void TakeDebugAway(lua_State* L) {
    lua_getglobal(L, "debug");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    const int debug = lua_gettop(L);
    lua_newtable(L);
    const int stand = lua_gettop(L);
    for (lua_pushnil(L); lua_next(L, debug); lua_pop(L, 1)) {
        if (lua_type(L, -2) != LUA_TSTRING) continue;
        const char* name = lua_tostring(L, -2);
        if (std::string(name) == "traceback") {
            lua_pushvalue(L, -1);
        } else {
            lua_pushfstring(L, "debug.%s", name);
            lua_pushcclosure(L, NotAllowed, 1);
        }
        lua_setfield(L, stand, name);
    }
    lua_pushvalue(L, stand);
    lua_setglobal(L, "debug");
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaded");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, stand);
            lua_setfield(L, -2, "debug");
        }
        lua_pop(L, 1);
    }
    lua_settop(L, debug - 1);
}

// No C modules: only the preload table and the searcher of Lua modules stay.
void KeepLuaModulesOnly(lua_State* L) {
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
}

// load's reader: the quest's function, its pieces kept at index 3 as the library's
// load keeps them; a first piece of a compiled chunk ends the reading.
struct LoadReading {
    bool first = true;
    bool compiled = false;
};

const char* ReadPiece(lua_State* L, void* data, std::size_t* size) {
    auto& reading = *static_cast<LoadReading*>(data);
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, 3);
    const char* piece = lua_tolstring(L, 3, size);
    if (reading.first && *size > 0) {
        reading.first = false;
        if (IsCompiledChunk(piece, *size)) {
            reading.compiled = true;
            *size = 0;
            return nullptr;
        }
    }
    return piece;
}

int LoadAnswer(lua_State* L, int status) {
    if (status == 0) return 1;
    lua_pushnil(L);
    lua_insert(L, -2);
    return 2;
}

int Load(lua_State* L) {
    const char* chunkName = luaL_optstring(L, 2, "=(load)");
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 3);
    LoadReading reading;
    const int status = lua_load(L, ReadPiece, &reading, chunkName);
    if (reading.compiled) {
        if (status == 0) lua_pop(L, 1);
        return LoadAnswer(L, RefuseBinaryChunk(L, "load"));
    }
    return LoadAnswer(L, status);
}

int LoadString(lua_State* L) {
    std::size_t size = 0;
    const char* text = luaL_checklstring(L, 1, &size);
    const char* chunkName = luaL_optstring(L, 2, text);
    return LoadAnswer(L, LoadTextChunk(L, text, size, chunkName, "loadstring"));
}

void SetGlobal(lua_State* L, const char* name, lua_CFunction fn) {
    lua_pushcfunction(L, fn);
    lua_setglobal(L, name);
}

}  // namespace

std::vector<std::string> SandboxFolderNames(Player& player, SandboxReach reach) {
    std::vector<std::string> names;
    const std::string& quest = player.quest().path();
    if (!quest.empty()) {
        const std::string folder = FolderPart(quest);
        names.push_back(SystemPath::FromHost(folder.empty() ? "." : folder, &player.folderListings()).str());
    }
    // Saves go where the game's names lead: its folder (modules/save.mmod, korvel.findfile).
    if (!player.folder().name().empty()) names.push_back(player.folder().DiskFile(".").str());
    const std::string& program = player.programDir();
    if (reach == SandboxReach::Modules && !program.empty()) {
        names.push_back(SystemPath::FromHost(program).str());
        names.push_back(SystemPath::FromHost(program + "modules").str());
    }
    if (reach == SandboxReach::PageFiles) names.push_back(SystemPath::FromHost(IntroFolder(program)).str());
    return names;
}

bool SandboxAllows(Player& player, const char* systemName, SandboxReach reach) noexcept {
    try {
        return SandboxFolders(SandboxFolderNames(player, reach)).Holds(systemName);
    } catch (...) {
        return false;
    }
}

bool SandboxAllowsName(Player& player, const std::string& questName) noexcept {
    try {
        return SandboxAllows(player, player.folder().DiskFile(questName).c_str());
    } catch (...) {
        return false;
    }
}

void RefuseOutside(lua_State* L, const char* call, const char* name) {
    lua_pushfstring(L, "%s: \"%s\" is outside the quest's folder (the sandbox is on)", call, name);
    lua_error(L);
    std::abort();
}

void OpenSandbox(lua_State* L, Player& player) {
    Remove(L, "os", "execute");
    Remove(L, "os", "exit");
    Remove(L, "os", "tmpname");
    Replace(L, "os", "getenv", Unset);
    Remove(L, "io", "popen");
    Remove(L, "package", "loadlib");
    Remove(L, "string", "dump");
    TakeDebugAway(L);
    KeepLuaModulesOnly(L);
    SetGlobal(L, "load", Load);
    SetGlobal(L, "loadstring", LoadString);
    OpenSandboxFiles(L, player);
}

}  // namespace korvel::api
