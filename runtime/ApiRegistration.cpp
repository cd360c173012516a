#include "runtime/ApiRegistration.h"

#include <lua.hpp>

#include "luabind/LuaUtils.h"
#include "runtime/Api.h"
#include "runtime/HostModule.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"

namespace korvel {
namespace {

// Its address is the registry key of the Player.
const char kPlayerKey = 0;

struct Registration {
    const char* name;
    lua_CFunction function;
};

// The host functions quests see, in the order they are created.
const Registration kHostFunctions[] = {
    {"execstring", api::ExecString}, {"include", api::Include},
    {"showimages", api::ShowImages}, {"lowercaseR", api::LowercaseR},
    {"uppercaseR", api::UppercaseR}, {"input", api::Input},
    {"contact", api::Contact},       {"cls", api::Cls},
    {"proc", api::Proc},             {"btn", api::Btn},
    {"btnl", api::Btnl},             {"act", api::Act},
    {"actl", api::Actl},             {"rnd", api::Rnd},
    {"p", api::P},                   {"print", api::P},
    {"pln", api::Pln},               {"get", api::Get},
    {"set", api::Set},
};

void KeepPlayer(lua_State* L, Player* player) {
    lua_pushlightuserdata(L, const_cast<char*>(&kPlayerKey));
    lua_pushlightuserdata(L, player);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Created on an empty stack, so the table lies at index 1.
void CreateMainTable(lua_State* L, Player* player) {
    lua_newtable(L);
    lua::SetFieldUserData(L, 1, lua::kHandleField, player);
    lua::SetFieldFunction(L, 1, "process", api::MainProcess);
    lua::SetFieldFunction(L, 1, "sound", api::MainSound);
    lua_pushnumber(L, 0);
    lua_pushstring(L, "n");
    lua_rawset(L, -3);
    lua::SetMetamethod(L, 1, "__index", api::MainIndex);
    lua::SetMetamethod(L, 1, "__newindex", api::MainNewIndex);
    lua_setglobal(L, "main");
}

void CreateFontTable(lua_State* L) {
    lua_newtable(L);
    lua::SetFieldFunction(L, 1, "clear", api::FontClear);
    lua::SetFieldFunction(L, 1, "color", api::FontColor);
    lua::SetFieldFunction(L, 1, "backcolor", api::FontBackColor);
    lua::SetMetamethod(L, 1, "__index", api::FontIndex);
    lua::SetMetamethod(L, 1, "__newindex", api::FontNewIndex);
    lua_setglobal(L, "font");
}

// Modules (*.mmod) are found after Lua's standard places in the current directory,
// beside the program and in its modules folder. The path is joined through the C API,
// so any folder name, quotes and brackets included, stays as it is.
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

// Runs protected (lua_cpcall), its argument the Player. Nothing here owns C++ objects.
int Register(lua_State* L) {
    Player* player = static_cast<Player*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    KeepPlayer(L, player);
    CreateMainTable(L, player);
    CreateFontTable(L);
    lua_pushboolean(L, 0);
    lua_setglobal(L, "usefont");
    luaL_openlibs(L);
    ExtendModulePath(L, player->programDirOnDisk.c_str());
    PreloadHostModule(L);  // before "save", which asks it for the quest's name
    RequireSave(L);
    for (const Registration& r : kHostFunctions) lua_register(L, r.name, r.function);
    return 0;
}

}  // namespace

void RegisterScriptApi(ScriptHost& host, Player& player) { host.Protected(Register, &player); }

namespace {
// Every host function asks for its Player; the last answer is kept, since a quest
// that writes in a loop asks with the same interpreter each time.
lua_State* lastState = nullptr;
Player* lastPlayer = nullptr;
}  // namespace

Player* RegisteredPlayer(lua_State* L) {
    if (L == lastState) return lastPlayer;
    lua_pushlightuserdata(L, const_cast<char*>(&kPlayerKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    void* player = lua_touserdata(L, -1);
    lua_pop(L, 1);
    lastState = L;
    lastPlayer = static_cast<Player*>(player);
    return lastPlayer;
}

void ForgetRegisteredPlayers() {
    lastState = nullptr;
    lastPlayer = nullptr;
}

}  // namespace korvel
