// p (also print), pln and cls: what quests write into the page.
#include <string_view>

#include "page/PageControl.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"

namespace korvel::api {
namespace {

// The writer asks the style gate before and after the write; no Lua runs between
// the two, so one reading of usefont answers both.
void WriteArgument(Player& player, std::string_view text, bool lineBreak) noexcept {
    player.styleGateAnswer = player.host.UsefontIsTrue() ? 1 : 0;
    try {
        player.writer.WriteHtml(text, lineBreak);
    } catch (...) {
        // A write that fails (no memory) is lost; the script goes on.
    }
    player.styleGateAnswer = -1;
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
