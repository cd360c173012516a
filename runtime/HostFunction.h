#pragma once
// Shared by the host functions of the library. Lua errors are longjmps: a host
// function keeps no C++ object with a destructor alive across a Lua call that can
// raise, and no C++ exception may unwind through the interpreter's C frames.
#include <cstddef>
#include <exception>
#include <string>

#include <lua.hpp>

#include "runtime/Player.h"

namespace korvel::api {

// The Player a host function's closure carries (see Api.h).
inline Player& PlayerOf(lua_State* L) {
    return *static_cast<Player*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Pushes the argument text of the arguments first..last: each as lua_tolstring
// gives it (anything but a string or number is empty), up to its first zero byte,
// joined with nothing between. Returns it; it stays valid while it is on the stack.
const char* PushArgumentText(lua_State* L, int first, int last, std::size_t* size);

// The argument at index as lua_tolstring gives it, "" for other types.
const char* ArgumentAt(lua_State* L, int index);

// A text that C++ work made for Lua, held outside any C++ object: the work keeps it,
// and once no C++ object is left on the frame PushHostText pushes it (nil when none
// was kept or there was no memory for it) and lets it go. A Lua memory error during
// the push loses the copy, nothing else.
struct HostText {
    char* data = nullptr;
    std::size_t size = 0;
};
void KeepHostText(HostText& out, const std::string& text) noexcept;
int PushHostText(lua_State* L, HostText& text);

// The error box, which may not throw back into the interpreter.
void ReportError(Player& player, const char* message) noexcept;
// The same for a failure, in the program's words where it is the program's own.
void ReportError(Player& player, const std::exception& failure) noexcept;

// Runs C++ work of a host function; an exception ends the work and is shown.
template <class Work>
void RunHostWork(Player& player, Work&& work) noexcept {
    try {
        work();
    } catch (const std::exception& e) {
        ReportError(player, e);
    } catch (...) {
        ReportError(player, player.texts()[ProgramText::UnexpectedFailure].c_str());
    }
}

}  // namespace korvel::api
