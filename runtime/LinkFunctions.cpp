// btn, btnl, act, actl: links that lead to a location or run a piece of Lua code.
#include <cstddef>
#include <string_view>

#include "luabind/LuaUtils.h"
#include "page/Links.h"
#include "page/TextWriter.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"

namespace korvel::api {
namespace {

// The target counts only when a label follows it; the label is the rest, joined.
// Both are gathered on the Lua stack before any C++ object exists (converting a
// number allocates, and a Lua memory error would jump over destructors).
int WriteLink(lua_State* L, bool codeLink, bool lineBreak) {
    Player& player = PlayerOf(L);
    const int n = lua_gettop(L);
    const char* target = n >= 2 ? ArgumentAt(L, 1) : "";
    std::size_t labelSize = 0;
    const char* label = n >= 2 ? PushArgumentText(L, 2, n, &labelSize) : "";
    RunHostWork(player, [&] {
        player.writer().WriteHtml(LinkHtml(target, std::string_view(label, labelSize), codeLink),
                                false);
        // A separate write, so that with usefont it is a styled empty span of its own.
        if (lineBreak) player.writer().WriteHtml("", true);
    });
    return 0;
}

int Btn(lua_State* L) { return WriteLink(L, false, false); }
int Btnl(lua_State* L) { return WriteLink(L, false, true); }
int Act(lua_State* L) { return WriteLink(L, true, false); }
int Actl(lua_State* L) { return WriteLink(L, true, true); }

const luaL_Reg kLinks[] = {{"btn", Btn}, {"btnl", Btnl}, {"act", Act}, {"actl", Actl}, {nullptr, nullptr}};

}  // namespace

void OpenLinks(lua_State* L, Player& player) { lua::RegisterGlobals(L, kLinks, &player); }

}  // namespace korvel::api
