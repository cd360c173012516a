// os.time, os.date and os.clock read the game's clock (Player::outside()), so that a
// journal can record what a quest read of the time and a replay can give it back.
// With a time or a table given they are the library's own, which read no clock.
#include <cstdint>
#include <cstdlib>
#include <exception>

#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/LibraryWrapper.h"
#include "runtime/Outside.h"

namespace korvel::api {
namespace {

// The clock's time, or false with the reason kept in failure.
bool ReadClock(Player& player, std::int64_t& ms, HostText& failure) noexcept {
    try {
        ms = player.outside().NowMs();
        return true;
    } catch (const std::exception& e) {
        KeepHostText(failure, std::string("the clock could not be read: ") + e.what());
    } catch (...) {
        KeepHostText(failure, "the clock could not be read");
    }
    return false;
}

// The clock's time in milliseconds; a clock that fails is a Lua error.
std::int64_t NowMs(lua_State* L) {
    std::int64_t ms = 0;
    HostText failure;
    if (ReadClock(PlayerOf(L), ms, failure)) return ms;
    PushHostText(L, failure);
    lua_error(L);
    return 0;
}

// Whole seconds, rounded down as time() rounds: a moment before 1970 too.
lua_Number NowSeconds(lua_State* L) {
    const std::int64_t ms = NowMs(L);
    return lua_Number(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
}

int Time(lua_State* L) {
    if (!lua_isnoneornil(L, 1)) return CallLibrary(L);
    lua_pushnumber(L, NowSeconds(L));
    return 1;
}

// os.date(format) is the library's os.date(format, now).
int Date(lua_State* L) {
    if (lua_isnoneornil(L, 2)) {
        lua_settop(L, 1);
        lua_pushnumber(L, NowSeconds(L));
    }
    return CallLibrary(L);
}

// Seconds since the game first asked, by the same clock: no longer processor time,
// since a replay can only answer with a clock it recorded, and counted from the first
// call so that making an interpreter reads no clock (a replay makes fewer of them).
int Clock(lua_State* L) {
    const std::int64_t now = NowMs(L);
    if (lua_isnil(L, lua_upvalueindex(2))) {
        lua_pushnumber(L, lua_Number(now));
        lua_replace(L, lua_upvalueindex(2));
    }
    const std::int64_t start = static_cast<std::int64_t>(lua_tonumber(L, lua_upvalueindex(2)));
    lua_pushnumber(L, lua_Number(now - start) / 1000);
    return 1;
}

void OpenOsClock(lua_State* L, Player& player) {
    lua_getglobal(L, "os");
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, &player);
        lua_pushnil(L);
        lua_pushcclosure(L, Clock, 2);
        lua_setfield(L, -2, "clock");
    }
    lua_pop(L, 1);
}

}  // namespace

void OpenClock(lua_State* L, Player& player) {
    WrapLibraryFunction(L, player, "os", "time", Time);
    WrapLibraryFunction(L, player, "os", "date", Date);
    OpenOsClock(L, player);
}

}  // namespace korvel::api
