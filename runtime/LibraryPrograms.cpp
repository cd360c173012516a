// os.execute and io.popen start programs through the game's outside world
// (Player::outside()), so that a journal can record their answers and a replay can
// give them back without starting anything. The sandbox, opened after these, still
// takes both away. An outside world that throws (a replay with no answer left) gives
// the quest a Lua error, and a std::system_error the library's nil and message of a
// program that cannot start; no exception crosses the interpreter.
#include <exception>
#include <system_error>

#include <lua.hpp>

#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/LibraryWrapper.h"
#include "runtime/Outside.h"

namespace korvel::api {
namespace {

// What the outside world answered: the program's status or output, or why it failed
// (error: the system's error number, when it gave one).
struct Answer {
    int status = 0;
    HostText text;
    int error = 0;
    bool failed = false;
};

template <class Ask>
void AskOutside(Answer& answer, Ask&& ask) noexcept {
    try {
        ask();
    } catch (const std::system_error& e) {
        answer.failed = true;
        answer.error = e.code().value();
    } catch (const std::exception& e) {
        answer.failed = true;
        KeepHostText(answer.text, e.what());
    } catch (...) {
        answer.failed = true;
        KeepHostText(answer.text, "the program could not be started");
    }
}

// A failure the system did not number is a Lua error, as the library has no answer
// for it.
int RaiseFailure(lua_State* L, Answer& answer) {
    PushHostText(L, answer.text);
    return lua_error(L);
}

int Execute(lua_State* L) {
    if (lua_isnoneornil(L, 1)) return CallLibrary(L);
    const char* command = luaL_checkstring(L, 1);
    Answer answer;
    AskOutside(answer, [&] { answer.status = PlayerOf(L).outside().Execute(command); });
    if (answer.failed) {
        if (answer.error) return PushFileFailure(L, command, answer.error);
        return RaiseFailure(L, answer);
    }
    lua_pushinteger(L, answer.status);
    return 1;
}

// A file of io.tmpfile() (upvalue 3) that holds the bytes at index text, read from its
// start; or the library's nil and message when it cannot be made.
int PushFileHolding(lua_State* L, int text) {
    const int base = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(3));
    lua_call(L, 0, LUA_MULTRET);
    if (lua_isnil(L, base + 1) || text == 0) return lua_gettop(L) - base;
    const int file = base + 1;
    lua_getfield(L, file, "write");
    lua_pushvalue(L, file);
    lua_pushvalue(L, text);
    lua_call(L, 2, LUA_MULTRET);
    if (lua_isnil(L, file + 1)) return lua_gettop(L) - file;  // write's nil and message
    lua_settop(L, file);
    lua_getfield(L, file, "seek");
    lua_pushvalue(L, file);
    lua_pushliteral(L, "set");
    lua_call(L, 2, 0);
    return 1;
}

int ReadFromProgram(lua_State* L, const char* command) {
    Answer answer;
    AskOutside(answer, [&] { KeepHostText(answer.text, PlayerOf(L).outside().ReadProgram(command)); });
    if (answer.failed) {
        if (answer.error) return PushFileFailure(L, command, answer.error);
        return RaiseFailure(L, answer);
    }
    PushHostText(L, answer.text);
    return PushFileHolding(L, lua_gettop(L));
}

// Upvalues: the Player, the library's io.popen, the library's io.tmpfile.
int Popen(lua_State* L) {
    const char* command = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    if (mode[0] == 'r') return ReadFromProgram(L, command);
    if (mode[0] == 'w' && !PlayerOf(L).outside().StartsPrograms()) return PushFileHolding(L, 0);
    return CallLibrary(L);  // a program that writes, or a mode the library refuses
}

void OpenPopen(lua_State* L, Player& player) {
    lua_getglobal(L, "io");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "popen");
    lua_getfield(L, -2, "tmpfile");
    if (IsLibraryFunction(L, -2) && lua_isfunction(L, -1)) {
        lua_pushlightuserdata(L, &player);
        lua_pushvalue(L, -3);
        lua_pushvalue(L, -3);
        lua_pushcclosure(L, Popen, 3);
        lua_getfenv(L, -3);  // the library's popen closes its files with pclose
        lua_setfenv(L, -2);
        lua_setfield(L, -4, "popen");
    }
    lua_pop(L, 3);
}

}  // namespace

void OpenPrograms(lua_State* L, Player& player) {
    WrapLibraryFunction(L, player, "os", "execute", Execute);
    OpenPopen(L, player);
}

}  // namespace korvel::api
