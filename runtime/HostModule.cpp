#include "runtime/HostModule.h"

#include <unistd.h>

#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "base/AtomicFile.h"
#include "base/FileName.h"
#include "base/FolderNames.h"
#include "base/PathNames.h"
#include "base/PathParts.h"
#include "luabind/LuaUtils.h"
#include "runtime/Api.h"
#include "runtime/FileOverlay.h"
#include "runtime/HostFunction.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"

namespace korvel {
namespace {

int QuestFile(lua_State* L) {
    Player& player = api::PlayerOf(L);
    api::HostText answer;
    api::RunHostWork(player, [&] {
        if (player.quest().path().empty()) return;
        const std::string name = player.folder().HostName(player.quest().path());
        if (IsAbsoluteName(name)) api::KeepHostText(answer, name);
    });
    return api::PushHostText(L, answer);
}

int RelativeFileName(lua_State* L) {
    const char* file = api::ArgumentAt(L, 1);
    const char* folder = api::ArgumentAt(L, 2);
    Player& player = api::PlayerOf(L);
    api::HostText answer;
    api::RunHostWork(player, [&] {
        // Relative names start from the game's folder, as the names findfile gives do.
        const GameFolder& games = player.folder();
        const std::string absoluteFile = games.HostName(file);
        const std::string absoluteFolder = games.HostName(*folder ? folder : ".");
        if (!IsAbsoluteName(absoluteFile) || !IsAbsoluteName(absoluteFolder)) return;
        api::KeepHostText(answer, RelativeName(absoluteFile, absoluteFolder));
    });
    return api::PushHostText(L, answer);
}

// The file a quest's name means, found as every file a quest names is (any letter
// case, "\\" between folders): its name as the file system spells it, for Lua's io,
// and as a host name.
int FindFile(lua_State* L) {
    const char* name = api::ArgumentAt(L, 1);
    Player& player = api::PlayerOf(L);
    api::HostText system, host;
    api::RunHostWork(player, [&] {
        // Lua's file functions find the overlay's copies themselves.
        const SystemPath file = player.folder().DiskFile(name);
        if (player.sandboxed() && !api::SandboxAllows(player, file.c_str())) return;
        api::KeepHostText(system, file.str());
        api::KeepHostText(host, file.ToHost());
    });
    api::PushHostText(L, system);
    api::PushHostText(L, host);
    return 2;
}

// Replaces a file whole, as save files are written: true, or false and a message that
// names the file as the quest did. The sandbox's rule is io.open's.
int WriteFile(lua_State* L) {
    const char* name = api::ArgumentAt(L, 1);
    std::size_t size = 0;
    const char* text = lua_isstring(L, 2) ? lua_tolstring(L, 2, &size) : "";
    Player& player = api::PlayerOf(L);
    bool refused = false, written = false;
    api::HostText failure;
    api::RunHostWork(player, [&] {
        const SystemPath file = player.folder().DiskFile(name);
        if (player.interpreterSandboxed() && !api::SandboxAllows(player, file.c_str())) {
            refused = true;
            return;
        }
        try {
            FileOverlay& overlay = player.overlay();
            overlay.Changing(file.c_str());
            ReplaceFile(overlay.on() ? overlay.ForReplacing(file) : file, std::string_view(text, size));
            written = true;
        } catch (const FileWriteError& e) {
            api::KeepHostText(failure, std::string(name) + ": " + e.reason());
        }
    });
    if (refused) api::RefuseOutside(L, "korvel.writefile", name);
    lua_pushboolean(L, written);
    if (written) return 1;
    api::PushHostText(L, failure);
    return 2;
}

const luaL_Reg kFunctions[] = {
    {"questfile", QuestFile},
    {"relativename", RelativeFileName},
    {"findfile", FindFile},
    {"writefile", WriteFile},
    {nullptr, nullptr},
};

// require's loader: the module's table, its functions carrying the Player.
int OpenHostModule(lua_State* L) {
    lua_newtable(L);
    lua::SetFieldClosures(L, -1, kFunctions, lua::ClosureState(L));
    return 1;
}

}  // namespace

void PreloadHostModule(lua_State* L, Player& player) {
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "preload");
        if (lua_istable(L, -1)) {
            lua_pushlightuserdata(L, &player);
            lua_pushcclosure(L, OpenHostModule, 1);
            lua_setfield(L, -2, "korvel");
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

}  // namespace korvel
