#include "runtime/HostFunction.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"

#include <cstdlib>
#include <cstring>

namespace korvel::api {

const char* ArgumentAt(lua_State* L, int index) {
    const char* text = lua_tostring(L, index);  // null for anything but strings and numbers
    return text ? text : "";
}

const char* PushArgumentText(lua_State* L, int first, int last, std::size_t* size) {
    if (first == last && lua_type(L, first) == LUA_TSTRING) {
        // One string without a zero byte is its own text: no copy to make.
        std::size_t length = 0;
        const char* only = lua_tolstring(L, first, &length);
        if (std::strlen(only) == length) {
            lua_pushvalue(L, first);
            if (size) *size = length;
            return only;
        }
    }
    luaL_Buffer text;
    luaL_buffinit(L, &text);
    for (int i = first; i <= last; ++i) luaL_addstring(&text, ArgumentAt(L, i));
    luaL_pushresult(&text);
    return lua_tolstring(L, -1, size);
}

void KeepHostText(HostText& out, const std::string& text) noexcept {
    std::free(out.data);
    // The extra byte gives even an empty text an allocation, so it is pushed as "" and not as nil.
    out.data = static_cast<char*>(std::malloc(text.size() + 1));
    out.size = out.data ? text.size() : 0;
    if (out.data) std::memcpy(out.data, text.c_str(), text.size() + 1);
}

int PushHostText(lua_State* L, HostText& text) {
    char* data = text.data;
    text.data = nullptr;
    if (!data) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushlstring(L, data, text.size);
    std::free(data);
    return 1;
}

void ReportError(Player& player, const char* message) noexcept {
    try {
        player.shell().ShowError(message);
    } catch (...) {
    }
    player.host().RestartClock();  // the box waited for the player
}

void ReportError(Player& player, const std::exception& failure) noexcept {
    const char* message = failure.what();  // kept when there is no memory for the words
    std::string words;
    try {
        words = player.texts().Describe(failure);
        message = words.c_str();
    } catch (...) {
    }
    ReportError(player, message);
}

}  // namespace korvel::api
