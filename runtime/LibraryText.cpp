// contact, uppercaseR, lowercaseR: the argument text, joined and case-mapped.
#include "runtime/Api.h"
#include "runtime/HostFunction.h"

namespace korvel::api {
namespace {

// Windows-1251: a-z and а-я (0xE0-0xFF) pair with A-Z and А-Я (0xC0-0xDF); ё and Ё
// lie outside those runs and stay.
char UpperByte(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return (b >= 0x61 && b <= 0x7A) || b >= 0xE0 ? static_cast<char>(b - 0x20) : c;
}

char LowerByte(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return (b >= 0x41 && b <= 0x5A) || (b >= 0xC0 && b <= 0xDF) ? static_cast<char>(b + 0x20) : c;
}

int PushMapped(lua_State* L, char (*map)(char)) {
    std::size_t size = 0;
    const char* text = PushArgumentText(L, 1, lua_gettop(L), &size);
    luaL_Buffer out;
    luaL_buffinit(L, &out);
    for (std::size_t i = 0; i < size; ++i) luaL_addchar(&out, map(text[i]));
    luaL_pushresult(&out);
    return 1;
}

}  // namespace

int Contact(lua_State* L) {
    PushArgumentText(L, 1, lua_gettop(L), nullptr);
    return 1;
}

int UppercaseR(lua_State* L) { return PushMapped(L, UpperByte); }
int LowercaseR(lua_State* L) { return PushMapped(L, LowerByte); }

}  // namespace korvel::api
