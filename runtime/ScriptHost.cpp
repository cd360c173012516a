#include "runtime/ScriptHost.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <lua.hpp>


namespace korvel {
namespace {

// The functions below run inside lua_cpcall: no C++ object is alive while a Lua call
// that can raise is made, and nothing C++ may throw out of them.
struct GlobalRequest {
    const char* name;
    std::string_view value;
    std::string* text = nullptr;
    bool truth = false;
    int ref = LUA_NOREF;
};

GlobalRequest& Request(lua_State* L) { return *static_cast<GlobalRequest*>(lua_touserdata(L, 1)); }

int ReadGlobalText(lua_State* L) {
    GlobalRequest& request = Request(L);
    lua_getglobal(L, request.name);
    const int type = lua_type(L, -1);
    const char* text = (type == LUA_TSTRING || type == LUA_TNUMBER) ? lua_tostring(L, -1) : nullptr;
    if (text) {
        try {
            request.text->assign(text);
        } catch (...) {
            request.text->clear();
        }
    }
    return 0;
}

int WriteGlobalText(lua_State* L) {
    GlobalRequest& request = Request(L);
    const std::size_t end = request.value.find('\0');
    lua_pushlstring(L, request.value.data(), end == std::string_view::npos ? request.value.size() : end);
    lua_setglobal(L, request.name);
    return 0;
}

int ReadGlobalTruth(lua_State* L) {
    GlobalRequest& request = Request(L);
    lua_getglobal(L, request.name);
    request.truth = lua_toboolean(L, -1) != 0;
    return 0;
}

int KeepString(lua_State* L) {
    GlobalRequest& request = Request(L);
    lua_pushstring(L, request.name);
    request.ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return 0;
}

int CallGlobalFunction(lua_State* L) {
    GlobalRequest& request = Request(L);
    lua_getglobal(L, request.name);
    lua_pushlstring(L, request.value.data(), request.value.size());
    lua_call(L, 1, 0);
    return 0;
}

int WriteGlobalBool(lua_State* L) {
    GlobalRequest& request = Request(L);
    lua_pushboolean(L, request.truth);
    lua_setglobal(L, request.name);
    return 0;
}

}  // namespace

ScriptHost::~ScriptHost() { Close(); }

void ScriptHost::Close() {
    if (!L_) return;
    // Finalizers run Lua while the interpreter closes: that counts as a running
    // chunk, so nothing asked for from them can close or replace it under them.
    ++running_;
    lua_close(L_);
    --running_;
    L_ = nullptr;
    usefontKey_ = LUA_NOREF;
}

bool ScriptHost::Open() {
    Close();
    L_ = luaL_newstate();
    if (!L_) return false;
    usefontKey_ = KeepKey("usefont");
    return true;
}

// A registry reference to an interned key: pushing it later allocates nothing.
int ScriptHost::KeepKey(const char* name) {
    GlobalRequest request{name, {}};
    return Protected(KeepString, &request) == 0 ? request.ref : LUA_NOREF;
}

int ScriptHost::RunChunk(std::string_view text) {
    const std::size_t end = text.find('\0');
    if (end != std::string_view::npos) text = text.substr(0, end);
    return RunChunk(std::string(text).c_str());
}

int ScriptHost::RunChunk(const char* text) {
    if (!L_) return LUA_ERRRUN;
    const int top = lua_gettop(L_);
    ++running_;
    int status = luaL_loadstring(L_, text);
    if (status == 0) status = lua_pcall(L_, 0, LUA_MULTRET, 0);
    --running_;
    if (status == 0) lua_settop(L_, top);
    return status;
}

std::string ScriptHost::TakeErrorText() {
    if (!L_ || lua_gettop(L_) == 0) return {};
    std::string text;
    if (lua_type(L_, -1) == LUA_TSTRING) {
        text = lua_tostring(L_, -1);
    } else if (lua_type(L_, -1) == LUA_TNUMBER) {
        // Lua's own number format, without asking Lua to allocate the string.
        char digits[64];
        std::snprintf(digits, sizeof digits, LUA_NUMBER_FMT, lua_tonumber(L_, -1));
        text = digits;
    }
    lua_pop(L_, 1);
    return text;
}

int ScriptHost::CallGlobal(const char* name, std::string_view argument) {
    const std::size_t end = argument.find('\0');
    GlobalRequest request{name, argument.substr(0, end)};
    return Protected(CallGlobalFunction, &request);
}

int ScriptHost::Protected(int (*f)(lua_State*), void* ud) const {
    if (!L_) return LUA_ERRRUN;
    const int top = lua_gettop(L_);
    if (!lua_checkstack(L_, 4)) return LUA_ERRMEM;
    // Metamethods of the globals and finalizers may run Lua here.
    ++running_;
    const int status = lua_cpcall(L_, f, ud);
    --running_;
    lua_settop(L_, top);
    return status;
}

std::string ScriptHost::GetGlobalText(const char* name) const {
    std::string text;
    GlobalRequest request{name, {}, &text};
    if (Protected(ReadGlobalText, &request) != 0) text.clear();
    return text;
}

std::string ScriptHost::SetGlobalText(const char* name, std::string_view value) {
    if (!L_) return {};
    GlobalRequest request{name, value};
    Protected(WriteGlobalText, &request);
    return GetGlobalText(name);
}

bool ScriptHost::GlobalIsTrue(const char* name) const {
    GlobalRequest request{name, {}};
    return Protected(ReadGlobalTruth, &request) == 0 && request.truth;
}

bool ScriptHost::UsefontIsTrue() const {
    if (!L_) return false;
    if (usefontKey_ != LUA_NOREF) {
        // A raw read raises nothing and runs no Lua; only an absent value may involve
        // a metamethod of the globals, and that read is made protected below.
        lua_rawgeti(L_, LUA_REGISTRYINDEX, usefontKey_);
        lua_rawget(L_, LUA_GLOBALSINDEX);
        const int type = lua_type(L_, -1);
        const bool truth = type == LUA_TBOOLEAN ? lua_toboolean(L_, -1) != 0 : type != LUA_TNIL;
        lua_settop(L_, -2);
        if (type != LUA_TNIL) return truth;
    }
    return GlobalIsTrue("usefont");
}

void ScriptHost::SetGlobalBool(const char* name, bool value) {
    GlobalRequest request{name, {}};
    request.truth = value;
    Protected(WriteGlobalBool, &request);
}

}  // namespace korvel
