// The library functions quests see as globals.
#include <lua.hpp>

#include "luabind/LuaUtils.h"
#include "runtime/Api.h"
#include "runtime/Player.h"

namespace korvel::api {
namespace {

// The null pair ends the list, so a new function has to go before it to be registered.
const luaL_Reg kLibrary[] = {
    {"execstring", ExecString}, {"include", Include},
    {"showimages", ShowImages}, {"lowercaseR", LowercaseR},
    {"uppercaseR", UppercaseR}, {"input", Input},
    {"contact", Contact},       {"proc", Proc},
    {"rnd", Rnd},               {"get", Get},
    {"set", Set},               {nullptr, nullptr},
};

}  // namespace

// Player goes along because functions such as Include and Rnd fetch it through PlayerOf(L).
void OpenLibrary(lua_State* L, Player& player) { lua::RegisterGlobals(L, kLibrary, &player); }

}  // namespace korvel::api
