#pragma once
// The library as Lua has it, in an interpreter of its own: what the player's own
// versions of library functions are compared with.
#include <string>

#include <lua.hpp>

namespace korvel::test {

class BareLua {
public:
    BareLua() : L_(luaL_newstate()) { luaL_openlibs(L_); }
    ~BareLua() { lua_close(L_); }
    BareLua(const BareLua&) = delete;
    BareLua& operator=(const BareLua&) = delete;

    lua_State* state() const { return L_; }
    // What RuntimeTest::Try gives for the same code: its result through tostring, or
    // "error: " and the message.
    std::string Try(const std::string& code) {
        const std::string chunk = "return tostring((function() " + code + " end)())";
        luaL_loadstring(L_, chunk.c_str());
        const int status = lua_pcall(L_, 0, 1, 0);
        const char* text = lua_tostring(L_, -1);
        std::string result = text ? text : "(not text)";
        lua_pop(L_, 1);
        if (status == 0) return result;
        const std::size_t position = result.find("\"]:1: ");
        if (result.rfind("[string \"return", 0) == 0 && position != std::string::npos) result.erase(0, position + 6);
        return "error: " + result;
    }

private:
    lua_State* L_;
};

}  // namespace korvel::test
