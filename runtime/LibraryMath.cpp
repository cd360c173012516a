// math.random and math.randomseed over the game's own generator, computed as the
// library computes them from rand().
#include <cmath>

#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/MathRandom.h"
#include "runtime/Player.h"

namespace korvel::api {
namespace {

// As the modulus it leaves at most 2147483646, so r stays below 1 and the scaled results below
// stay within the upper bound.
constexpr int kRandMax = 2147483647;

int MathRandomCall(lua_State* L) {
    MathRandom& random = PlayerOf(L).mathRandom();
    // Drawn before the arguments are checked, so a call that then fails has used up a number too.
    const lua_Number r = static_cast<lua_Number>(random.Next() % kRandMax) / static_cast<lua_Number>(kRandMax);
    switch (lua_gettop(L)) {
    case 0:
        lua_pushnumber(L, r);
        return 1;
    case 1: {
        const int u = luaL_checkint(L, 1);
        luaL_argcheck(L, 1 <= u, 1, "interval is empty");
        // r = 0.5 and u = 6 give floor(3.0) + 1 = 4.
        lua_pushnumber(L, std::floor(r * u) + 1);
        return 1;
    }
    case 2: {
        const int l = luaL_checkint(L, 1);
        const int u = luaL_checkint(L, 2);
        luaL_argcheck(L, l <= u, 2, "interval is empty");
        // r = 0.9 between 3 and 5 gives floor(2.7) + 3 = 5.
        lua_pushnumber(L, std::floor(r * (u - l + 1)) + l);
        return 1;
    }
    default: return luaL_error(L, "wrong number of arguments");
    }
}

int MathRandomSeed(lua_State* L) {
    PlayerOf(L).mathRandom().Seed(static_cast<std::uint32_t>(luaL_checkint(L, 1)));
    return 0;
}

}  // namespace

// Without a math table nothing is registered. The closures hold the Player as a bare pointer, so
// it must outlive every call to them.
void OpenMath(lua_State* L, Player& player) {
    lua_getglobal(L, "math");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushlightuserdata(L, &player);
    lua_pushcclosure(L, MathRandomCall, 1);
    lua_setfield(L, -2, "random");
    lua_pushlightuserdata(L, &player);
    lua_pushcclosure(L, MathRandomSeed, 1);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);
}

}  // namespace korvel::api
