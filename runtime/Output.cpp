// p (also print), pln and cls: what quests write into the page.
#include "page/PageControl.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"

namespace korvel::api {
namespace {

void WriteArgument(Player& player, const char* text, bool lineBreak) noexcept {
    try {
        player.writer.WriteHtml(text, lineBreak);
    } catch (...) {
        // A write that fails (no memory) is lost; the script goes on.
    }
}

// Each argument is a write of its own, converted just before it is written.
int WriteArguments(lua_State* L, bool lineBreak) {
    Player& player = Player::From(L);
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) WriteArgument(player, ArgumentAt(L, i), lineBreak);
    return 0;
}

}  // namespace

int P(lua_State* L) { return WriteArguments(L, false); }
int Pln(lua_State* L) { return WriteArguments(L, true); }

int Cls(lua_State* L) {
    Player& player = Player::From(L);
    RunHostWork(player, [&] { ClearPage(player.writer); });
    return 0;
}

}  // namespace korvel::api
