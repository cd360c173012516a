// The script table `main`: the window. Members that are not raw fields of the table
// are the window's published properties, reached through the window's object bridge.
#include <lua.hpp>

#include "luabind/LuaUtils.h"
#include "luabind/ObjectBridge.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"

namespace korvel::api {
namespace {

// Time spent handling events is not the chunk's own; what it runs besides adds up
// across its calls. Once the window is going the chunk ends, or the program never would.
int MainProcess(lua_State* L) {
    Player& player = PlayerOf(L);
    if (player.shell().Closing()) return ScriptHost::StopChunk(L, kScriptTooLong);
    const ScriptHost::HeldClock held = player.host().HoldClock();
    RunHostWork(player, [&] { player.shell().ProcessEvents(); });
    player.host().ResumeClock(held);
    if (player.shell().Closing()) return ScriptHost::StopChunk(L, kScriptTooLong);
    return 0;
}

const luaL_Reg kMain[] = {{"process", MainProcess}, {"sound", SoundCreate}, {nullptr, nullptr}};

}  // namespace

void OpenMain(lua_State* L, Player& player) {
    lua::ObjectBridge& window = player.shell().WindowObject();
    lua_newtable(L);
    const int main = lua_gettop(L);
    lua::SetFieldUserData(L, main, lua::kHandleField, window.Object());
    lua::SetFieldClosures(L, main, kMain, &player);
    lua_pushnumber(L, 0);
    lua_pushstring(L, "n");
    lua_rawset(L, main);
    window.Attach(L, main);
    lua_setglobal(L, "main");
}

}  // namespace korvel::api
