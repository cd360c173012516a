// btn, btnl, act, actl: links that lead to a location or run a piece of Lua code.
#include <exception>
#include <string>

#include <lua.hpp>

#include "page/Links.h"
#include "runtime/Api.h"
#include "runtime/Player.h"

namespace korvel::api {
namespace {

// Numbers become strings in place now, while no C++ object is alive: that conversion
// allocates, and a Lua memory error would jump over destructors.
void ArgumentsToText(lua_State* L) {
    for (int i = 1; i <= lua_gettop(L); ++i) lua_tolstring(L, i, nullptr);
}

// A string argument up to its first zero byte; any other value reads as empty.
std::string ArgumentText(lua_State* L, int index) {
    const char* text = lua_tostring(L, index);
    return text ? text : "";
}

// The target counts only when a label follows it; the label is the rest, joined.
void WriteLink(lua_State* L, bool codeLink) {
    const int n = lua_gettop(L);
    std::string target, label;
    if (n >= 2) {
        target = ArgumentText(L, 1);
        for (int i = 2; i <= n; ++i) label += ArgumentText(L, i);
    }
    Player::From(L).writer.WriteHtml(LinkHtml(target, label, codeLink), false);
}

int Link(lua_State* L, bool codeLink, bool lineBreak) {
    ArgumentsToText(L);
    try {
        WriteLink(L, codeLink);
        // A separate write, so that with usefont it is a styled empty span of its own.
        if (lineBreak) Player::From(L).writer.WriteHtml("", true);
    } catch (const std::exception&) {
        // Nothing may unwind through the interpreter; the link is simply not written.
    }
    return 0;
}

}  // namespace

int Btn(lua_State* L) { return Link(L, false, false); }
int Btnl(lua_State* L) { return Link(L, false, true); }
int Act(lua_State* L) { return Link(L, true, false); }
int Actl(lua_State* L) { return Link(L, true, true); }

}  // namespace korvel::api
