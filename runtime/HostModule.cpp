#include "runtime/HostModule.h"

#include <unistd.h>

#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "page/FileNames.h"
#include "runtime/HostFunction.h"
#include "runtime/RelativeName.h"

namespace korvel {
namespace {

// A host name; empty when it cannot be had.
std::string CurrentDir() {
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return {};
    std::string dir = FromFileSystem(cwd);
    std::free(cwd);
    return dir;
}

// The answer travels in the Player's hostText, so no C++ string is on the frame
// while it is pushed; nil when found is false.
int PushAnswer(lua_State* L, const Player& player, bool found) {
    if (found)
        lua_pushlstring(L, player.hostText.data(), player.hostText.size());
    else
        lua_pushnil(L);
    return 1;
}

int QuestFile(lua_State* L) {
    Player& player = Player::From(L);
    bool found = false;
    api::RunHostWork(player, [&] {
        if (player.questPath.empty()) return;
        player.hostText = AbsoluteName(player.questPath, CurrentDir());
        found = !player.hostText.empty();
    });
    return PushAnswer(L, player, found);
}

int RelativeFileName(lua_State* L) {
    const char* file = api::ArgumentAt(L, 1);
    const char* folder = api::ArgumentAt(L, 2);
    Player& player = Player::From(L);
    bool found = false;
    api::RunHostWork(player, [&] {
        const std::string current = CurrentDir();
        const std::string absoluteFile = AbsoluteName(file, current);
        const std::string absoluteFolder = AbsoluteName(folder, current);
        if (absoluteFile.empty() || absoluteFolder.empty()) return;
        player.hostText = RelativeName(absoluteFile, absoluteFolder);
        found = true;
    });
    return PushAnswer(L, player, found);
}

const luaL_Reg kFunctions[] = {
    {"questfile", QuestFile},
    {"relativename", RelativeFileName},
    {nullptr, nullptr},
};

}  // namespace

int OpenHostModule(lua_State* L) {
    lua_newtable(L);
    luaL_register(L, nullptr, kFunctions);
    return 1;
}

void PreloadHostModule(lua_State* L) {
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "preload");
        if (lua_istable(L, -1)) {
            lua_pushcfunction(L, OpenHostModule);
            lua_setfield(L, -2, "korvel");
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace korvel
