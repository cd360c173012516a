// The script table `font`: style keys through its metatable, clear, color, backcolor.
#include <cstdint>
#include <string>

#include "luabind/LuaUtils.h"
#include "page/Color.h"
#include "page/PageDocument.h"
#include "page/TextStyle.h"
#include "runtime/Api.h"
#include "runtime/CommandLineLook.h"
#include "runtime/HostFunction.h"

namespace korvel::api {
namespace {

enum class StyleKey { Size, Bold, Italic, Underline, Align, Other };

// In the order of StyleKey; a number key is left in its string form, which is what an
// unknown key reads back as.
StyleKey ReadStyleKey(lua_State* L, int index) {
    const int key = lua::KeyIndex(L, index, {"size", "bold", "italic", "underline", "align"});
    return key < 0 ? StyleKey::Other : static_cast<StyleKey>(key);
}

bool* StyleFlag(TextStyle& style, StyleKey key) {
    switch (key) {
        case StyleKey::Bold: return &style.bold;
        case StyleKey::Italic: return &style.italic;
        case StyleKey::Underline: return &style.underline;
        default: return nullptr;
    }
}

std::int32_t ToInt32(lua_State* L, int index) {
    return static_cast<std::int32_t>(lua::ToInteger(L, index));
}

// font.color and font.backcolor ask for the three components only when the first
// argument is an explicit nil; anything else, no argument at all included, sets them.
bool IsColorGetter(lua_State* L) { return lua_isnil(L, 1); }

int PushColor(lua_State* L, const std::int32_t (&rgb)[3]) {
    for (std::int32_t component : rgb) lua::PushInteger(L, component);
    return 3;
}

void SetColor(lua_State* L, std::int32_t (&rgb)[3]) {
    for (int i = 0; i < 3; ++i) rgb[i] = ToInt32(L, i + 1);
}

// The page takes the new background at once; the command line follows what the page
// reports back. Calls no Lua.
void ShowBackColor(Player& player) {
    const TextStyle& style = player.style();
    player.page().setBgColor(ColorToText(style.backcolor[0], style.backcolor[1], style.backcolor[2]));
    ColorCommandLine(player);
}

int FontIndex(lua_State* L) {
    TextStyle& style = PlayerOf(L).style();
    const StyleKey key = ReadStyleKey(L, 2);
    if (key == StyleKey::Size) {
        lua::PushInteger(L, style.size);
    } else if (bool* flag = StyleFlag(style, key)) {
        lua::PushBool(L, *flag);
    } else if (key == StyleKey::Align) {
        lua::PushText(L, style.align);
    } else {
        // Not a style key: the key itself comes back, as ReadText left it.
        lua_settop(L, 2);
    }
    return 1;
}

int FontNewIndex(lua_State* L) {
    TextStyle& style = PlayerOf(L).style();
    const StyleKey key = ReadStyleKey(L, 2);
    if (key == StyleKey::Size) {
        style.size = ToInt32(L, 3);
    } else if (bool* flag = StyleFlag(style, key)) {
        *flag = lua::ToBool(L, 3);
    } else if (key == StyleKey::Align) {
        style.align = lua::ReadText(L, 3);
    }
    return 0;
}

int FontClear(lua_State* L) {
    ResetTextStyle(PlayerOf(L).style());
    return 0;
}

int FontColor(lua_State* L) {
    std::int32_t (&color)[3] = PlayerOf(L).style().color;
    if (IsColorGetter(L)) return PushColor(L, color);
    SetColor(L, color);
    return 0;
}

int FontBackColor(lua_State* L) {
    Player& player = PlayerOf(L);
    if (IsColorGetter(L)) return PushColor(L, player.style().backcolor);
    SetColor(L, player.style().backcolor);
    RunHostWork(player, [&] { ShowBackColor(player); });
    return 0;
}

const luaL_Reg kFont[] = {
    {"clear", FontClear}, {"color", FontColor}, {"backcolor", FontBackColor}, {nullptr, nullptr}};

}  // namespace

void OpenFont(lua_State* L, Player& player) {
    lua_newtable(L);
    const int font = lua_gettop(L);
    lua::SetFieldClosures(L, font, kFont, &player);
    lua::SetMetamethod(L, font, "__index", FontIndex, &player);
    lua::SetMetamethod(L, font, "__newindex", FontNewIndex, &player);
    lua_setglobal(L, "font");
}

}  // namespace korvel::api
