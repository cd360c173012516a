// string.find, string.match, string.gmatch and string.gsub as the library has them,
// over a matcher that the script watch can stop (runtime/PatternMatcher.h). Nothing
// here owns a C++ object: every error is a Lua error.
#include <cctype>
#include <cstring>

#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/PatternMatcher.h"

namespace korvel::api {
namespace {

// A pattern without any of these is looked for as it is.
constexpr const char* kSpecials = "^$*+?.([%-";

// A position counted back from the end when negative, as the library counts it.
std::ptrdiff_t Relative(lua_Integer position, std::size_t size) {
    if (position < 0) position += static_cast<lua_Integer>(size) + 1;
    return position >= 0 ? static_cast<std::ptrdiff_t>(position) : 0;
}

int FindOrMatch(lua_State* L, bool find) {
    std::size_t size = 0, patternSize = 0;
    const char* s = luaL_checklstring(L, 1, &size);
    const char* p = luaL_checklstring(L, 2, &patternSize);
    std::ptrdiff_t init = Relative(luaL_optinteger(L, 3, 1), size) - 1;
    if (init < 0)
        init = 0;
    else if (static_cast<std::size_t>(init) > size)
        init = static_cast<std::ptrdiff_t>(size);
    PatternMatch m(L, s, size);
    if (find && (lua_toboolean(L, 4) || std::strpbrk(p, kSpecials) == nullptr)) {
        if (const char* at = FindPlain(m, s + init, p, patternSize)) {
            lua_pushinteger(L, at - s + 1);
            lua_pushinteger(L, at - s + static_cast<std::ptrdiff_t>(patternSize));
            return 2;
        }
    } else {
        const bool anchored = *p == '^';
        if (anchored) ++p;
        const char* start = s + init;
        do {
            m.level = 0;
            if (const char* e = MatchAt(m, start, p)) {
                if (!find) return PushCaptures(m, start, e);
                lua_pushinteger(L, start - s + 1);
                lua_pushinteger(L, e - s);
                return PushCaptures(m, nullptr, nullptr) + 2;
            }
        } while (start++ < m.end && !anchored);
    }
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L) { return FindOrMatch(L, true); }
int Match(lua_State* L) { return FindOrMatch(L, false); }

// The iterator gmatch returns: the subject, the pattern and where to go on are its
// upvalues.
int NextMatch(lua_State* L) {
    std::size_t size = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &size);
    const char* p = lua_tostring(L, lua_upvalueindex(2));
    PatternMatch m(L, s, size);
    for (const char* from = s + lua_tointeger(L, lua_upvalueindex(3)); from <= m.end; ++from) {
        m.level = 0;
        if (const char* e = MatchAt(m, from, p)) {
            lua_pushinteger(L, (e - s) + (e == from ? 1 : 0));  // past an empty match
            lua_replace(L, lua_upvalueindex(3));
            return PushCaptures(m, from, e);
        }
    }
    return 0;
}

int Gmatch(lua_State* L) {
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, NextMatch, 3);
    return 1;
}

// A replacement text (index 3): %0 the match, %1 to %9 its captures, % and any other
// byte that byte.
void AddReplacementText(PatternMatch& m, luaL_Buffer& out, const char* s, const char* e) {
    std::size_t size = 0;
    const char* text = lua_tolstring(m.L, 3, &size);
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != '%') {
            luaL_addchar(&out, text[i]);
        } else if (!std::isdigit(static_cast<unsigned char>(text[++i]))) {
            luaL_addchar(&out, text[i]);  // the string's closing zero after a last %
        } else if (text[i] == '0') {
            luaL_addlstring(&out, s, e - s);
        } else {
            PushCapture(m, text[i] - '1', s, e);
            luaL_addvalue(&out);
        }
    }
}

void AddReplacement(PatternMatch& m, luaL_Buffer& out, const char* s, const char* e) {
    lua_State* L = m.L;
    switch (lua_type(L, 3)) {
    case LUA_TFUNCTION: {
        lua_pushvalue(L, 3);
        const int count = PushCaptures(m, s, e);
        lua_call(L, count, 1);
        break;
    }
    case LUA_TTABLE:
        PushCapture(m, 0, s, e);
        lua_gettable(L, 3);
        break;
    default: AddReplacementText(m, out, s, e); return;
    }
    if (!lua_toboolean(L, -1)) {  // nil or false keep the match
        lua_pop(L, 1);
        lua_pushlstring(L, s, e - s);
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(&out);
}

int Gsub(lua_State* L) {
    std::size_t size = 0;
    const char* s = luaL_checklstring(L, 1, &size);
    const char* p = luaL_checkstring(L, 2);
    const int type = lua_type(L, 3);
    const int most = luaL_optint(L, 4, static_cast<int>(size + 1));
    const bool anchored = *p == '^';
    if (anchored) ++p;
    luaL_argcheck(L, type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION || type == LUA_TTABLE, 3,
                  "string/function/table expected");
    luaL_Buffer out;
    luaL_buffinit(L, &out);
    PatternMatch m(L, s, size);
    int count = 0;
    while (count < most) {
        m.level = 0;
        const char* e = MatchAt(m, s, p);
        if (e) {
            ++count;
            AddReplacement(m, out, s, e);
        }
        if (e && e > s)
            s = e;
        else if (s < m.end)
            luaL_addchar(&out, *s++);
        else
            break;
        if (anchored) break;
    }
    luaL_addlstring(&out, s, m.end - s);
    luaL_pushresult(&out);
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

void OpenPatterns(lua_State* L) {
    lua_getglobal(L, "string");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    const luaL_Reg functions[] = {{"find", Find}, {"match", Match}, {"gmatch", Gmatch}, {"gsub", Gsub}};
    for (const luaL_Reg& f : functions) {
        lua_pushcfunction(L, f.func);
        lua_setfield(L, -2, f.name);
    }
    lua_getfield(L, -1, "gfind");  // the old name of gmatch, where the library keeps it
    const bool oldName = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (oldName) {
        lua_pushcfunction(L, Gmatch);
        lua_setfield(L, -2, "gfind");
    }
    lua_pop(L, 1);
}

}  // namespace korvel::api
