// rnd: a fraction, a number below a bound, or one between two bounds.
#include <cstdint>

#include "luabind/LuaUtils.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/Random.h"

namespace korvel::api {
namespace {

std::int32_t BoundAt(lua_State* L, int index) {
    return static_cast<std::int32_t>(lua::ToInteger(L, index));
}

// From the smaller bound up to one less than the larger; the span fits 32 bits
// unsigned even between the extreme bounds.
std::int64_t Between(Random& random, std::int32_t a, std::int32_t b) {
    const std::int64_t low = a < b ? a : b, high = a < b ? b : a;
    return low + random.Below(static_cast<std::uint32_t>(high - low));
}

// A negative bound mirrors the positive one: from -(|a| - 1) up to 0.
std::int64_t Below(Random& random, std::int32_t a) {
    if (a >= 0) return random.Below(static_cast<std::uint32_t>(a));
    return -static_cast<std::int64_t>(random.Below(static_cast<std::uint32_t>(-static_cast<std::int64_t>(a))));
}

}  // namespace

int Rnd(lua_State* L) {
    Random& random = PlayerOf(L).random();
    random.Reseed();
    if (!lua_isnumber(L, 1)) {
        lua_pushnumber(L, random.Fraction());
        return 1;
    }
    const std::int32_t a = BoundAt(L, 1);
    const std::int64_t result = lua_isnumber(L, 2) ? Between(random, a, BoundAt(L, 2)) : Below(random, a);
    lua_pushnumber(L, static_cast<lua_Number>(result));
    return 1;
}

}  // namespace korvel::api
