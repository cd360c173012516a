#include "runtime/HostFunction.h"

namespace korvel::api {

const char* ArgumentAt(lua_State* L, int index) {
    const char* text = lua_tostring(L, index);  // null for anything but strings and numbers
    return text ? text : "";
}

const char* PushArgumentText(lua_State* L, int first, int last, std::size_t* size) {
    luaL_Buffer text;
    luaL_buffinit(L, &text);
    for (int i = first; i <= last; ++i) luaL_addstring(&text, ArgumentAt(L, i));
    luaL_pushresult(&text);
    return lua_tolstring(L, -1, size);
}

void ReportError(Player& player, const char* message) noexcept {
    try {
        player.shell().ShowError(message);
    } catch (...) {
    }
}

}  // namespace korvel::api
