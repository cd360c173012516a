// p (also print), pln and cls: what quests write into the page.
#include <string_view>

#include "luabind/LuaUtils.h"
#include "page/PageControl.h"
#include "page/TextWriter.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/PageOutput.h"
#include "runtime/ScriptHost.h"

namespace korvel::api {
namespace {

void WriteArgument(Player& player, std::string_view text, bool lineBreak) noexcept {
    try {
        player.output().WriteOnce(text, lineBreak, player.host().UsefontIsTrue());
    } catch (...) {
        // A write that fails (no memory) is lost; the script goes on.
    }
}

// Each argument is a write of its own, converted just before it is written.
int WriteArguments(lua_State* L, bool lineBreak) {
    Player& player = PlayerOf(L);
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) WriteArgument(player, ArgumentAt(L, i), lineBreak);
    return 0;
}

int P(lua_State* L) { return WriteArguments(L, false); }
int Pln(lua_State* L) { return WriteArguments(L, true); }

int Cls(lua_State* L) {
    Player& player = PlayerOf(L);
    RunHostWork(player, [&] { ClearPage(player.writer()); });
    return 0;
}

const luaL_Reg kOutput[] = {{"cls", Cls}, {"p", P}, {"print", P}, {"pln", Pln}, {nullptr, nullptr}};

}  // namespace

void OpenOutput(lua_State* L, Player& player) { lua::RegisterGlobals(L, kOutput, &player); }

}  // namespace korvel::api
