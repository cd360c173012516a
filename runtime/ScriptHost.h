#pragma once
#include <string>
#include <string_view>

struct lua_State;

namespace korvel {

class Player;

// Owns the one Lua 5.1 interpreter and runs text in it.
class ScriptHost {
public:
    ~ScriptHost();

    bool exists() const { return L_ != nullptr; }
    lua_State* state() const { return L_; }

    // Close the interpreter (if any), create a new one and register the script API.
    void Create(Player& player);
    void Close();

    // luaL_loadstring + lua_pcall(0, LUA_MULTRET, 0); never raises. On failure the
    // message is left on top of the stack for the caller to read and pop.
    int RunChunk(std::string_view text);
    std::string GetGlobalText(const char* name) const;
    std::string SetGlobalText(const char* name, std::string_view value);

private:
    lua_State* L_ = nullptr;
};

}  // namespace korvel
