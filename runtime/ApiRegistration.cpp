#include "runtime/ApiRegistration.h"

#include <lua.hpp>

#include "base/FolderNames.h"
#include "runtime/Api.h"
#include "runtime/HostModule.h"
#include "runtime/ModuleSearcher.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"

namespace korvel {
namespace {

struct Registration {
    Player* player;
    const char* moduleDir;  // the program's folder, a host name
};

// Modules (*.mmod) are found after Lua's standard places in the current directory,
// beside the program and in its modules folder. The path is joined through the C API,
// so any folder name, quotes and brackets included, stays as it is. Its names are host
// names: require reads them through the searcher of runtime/ModuleSearcher.
void ExtendModulePath(lua_State* L, const char* programDir) {
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    const int package = lua_gettop(L);
    luaL_Buffer path;
    luaL_buffinit(L, &path);
    lua_getfield(L, package, "path");
    if (lua_isstring(L, -1)) luaL_addvalue(&path); else lua_pop(L, 1);
    luaL_addstring(&path, ";./?.mmod;");
    luaL_addstring(&path, programDir);
    luaL_addstring(&path, "?.mmod;");
    luaL_addstring(&path, programDir);
    luaL_addstring(&path, "modules/?.mmod");
    luaL_pushresult(&path);
    lua_setfield(L, package, "path");
    lua_pop(L, 1);
}

// A missing or failing module is met by the quest as ordinary Lua errors later.
void RequireSave(lua_State* L) {
    if (luaL_loadstring(L, "require \"save\"") == 0) lua_pcall(L, 0, 0, 0);
    lua_settop(L, 0);
}

// Runs protected (lua_cpcall). Nothing here owns C++ objects.
int Register(lua_State* L) {
    const Registration* r = static_cast<const Registration*>(lua_touserdata(L, 1));
    Player& player = *r->player;
    lua_settop(L, 0);
    api::OpenMain(L, player);
    api::OpenSound(L, player);
    api::OpenFont(L, player);
    lua_pushboolean(L, 0);
    lua_setglobal(L, "usefont");
    luaL_openlibs(L);
    if (player.testEscapes()) api::OpenTestEscapes(L);
    api::OpenMath(L, player);
    api::OpenCoroutines(L);
    api::OpenClock(L, player);
    api::OpenPrograms(L, player);
    api::OpenFiles(L, player);
    api::OpenEnvironments(L, player);
    // Before "save", which keeps the library functions it uses.
    if (player.sandboxed()) api::OpenSandbox(L, player);
    InstallModuleSearcher(L, player.folder(), player.sandboxed() ? &player : nullptr);
    ExtendModulePath(L, r->moduleDir);
    PreloadHostModule(L, player);  // before "save", which asks it for the quest's name
    RequireSave(L);
    api::OpenLibrary(L, player);
    api::OpenOutput(L, player);
    api::OpenLinks(L, player);
    return 0;
}

}  // namespace

void RegisterScriptApi(ScriptHost& host, Player& player) {
    Registration registration{&player, player.programDir().c_str()};
    host.Protected(Register, &registration);
}

}  // namespace korvel
