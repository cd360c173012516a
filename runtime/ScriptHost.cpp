#include "runtime/ScriptHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <lua.hpp>

#include "base/ProgramTexts.h"
#include "runtime/TextChunks.h"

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

// At most this many compiled chunks are kept, each of at most this many bytes of text; a
// new one beyond lets every kept one go.
constexpr std::size_t kKeptChunks = 64;
constexpr std::size_t kKeptChunkBytes = 256 * 1024;

struct ChunkRequest {
    const char* text;
    std::vector<int>* dropped;  // references to let go first
    int status = 0;             // the compiler's
    int ref = LUA_NOREF;
};

// Compiles the chunk and keeps it in the registry; a compile error is raised as it came.
// Run protected: the registry's growth may fail for memory.
int CompileChunk(lua_State* L) {
    auto& request = *static_cast<ChunkRequest*>(lua_touserdata(L, 1));
    for (int ref : *request.dropped) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    request.dropped->clear();
    request.status = LoadTextChunk(L, request.text, std::strlen(request.text), request.text, "the quest's code");
    if (request.status != 0) lua_error(L);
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

// The watch looks at the clock every this many Lua instructions: often enough to stop
// a runaway within a few milliseconds of its limit, rarely enough to cost nothing.
constexpr int kWatchInstructions = 10000;

}  // namespace

const char* const kScriptTooLong = ProgramTextSource(ProgramText::ScriptTooLong);

ScriptHost::~ScriptHost() { Close(); }

namespace {

// An error outside every protected call: the host makes none on purpose, so this is
// a fault of ours; say what it was before the interpreter ends the process.
int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "korvel: unprotected error in the interpreter: %s\n",
                 message ? message : "(no message)");
    return 0;
}

}  // namespace

// Lua's allocator with the memory limit: growth past it fails as if the system had no
// memory, which Lua turns into its "not enough memory" error. Shrinking never fails.
void* ScriptHost::Allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) {
    auto& host = *static_cast<ScriptHost*>(ud);
    if (newSize == 0) {
        std::free(ptr);
        host.used_ -= oldSize;
        return nullptr;
    }
    const std::size_t limit = host.limits_.memory;
    if (limit && newSize > oldSize && host.used_ - oldSize + newSize > limit) return nullptr;
    void* grown = std::realloc(ptr, newSize);
    if (grown) host.used_ = host.used_ - oldSize + newSize;
    return grown;
}

// A count hook: the chunk that outlived its time is stopped with an ordinary Lua
// error, so the runner reports it and the host unwinds as after any error.
void ScriptHost::WatchHook(lua_State* L, lua_Debug*) {
    void* ud = nullptr;
    if (lua_getallocf(L, &ud) != Allocate || !ud) return;  // not an interpreter of a host
    auto& host = *static_cast<ScriptHost*>(ud);
    if (!host.watch_.Expired()) {
        // Set for a chunk that has ended or been given more time since: the main
        // thread goes back to running without a hook, a coroutine to its usual one.
        if (lua_gethookcount(L) == 1) {
            if (L == host.L_)
                lua_sethook(L, nullptr, 0, 0);
            else
                lua_sethook(L, WatchHook, LUA_MASKCOUNT, kWatchInstructions);
        }
        return;
    }
    // From now on every instruction raises, so that no pcall or error handler in the
    // quest can keep the chunk alive: the first instruction outside them ends it. The
    // main thread too, at once, when a coroutine is what ran too long.
    lua_sethook(L, WatchHook, LUA_MASKCOUNT, 1);
    if (L != host.L_) lua_sethook(host.L_, WatchHook, LUA_MASKCOUNT, 1);
    lua_pushstring(L, kScriptTooLong);
    lua_error(L);
}

void ScriptHost::WatchCoroutine(lua_State* co) {
    void* ud = nullptr;
    if (lua_getallocf(co, &ud) != Allocate || !ud) return;
    if (static_cast<ScriptHost*>(ud)->limits_.time.count() > 0)
        lua_sethook(co, WatchHook, LUA_MASKCOUNT, kWatchInstructions);
}

void ScriptHost::SetLimits(const ScriptLimits& limits) {
    limits_ = limits;
    if (L_ && limits_.time.count() <= 0) {
        watch_.Stop();
        lua_sethook(L_, nullptr, 0, 0);
    }
}

void ScriptHost::StartClock() const {
    if (limits_.time.count() > 0) {
        if (lua_gethook(L_)) lua_sethook(L_, nullptr, 0, 0);  // left from a chunk stopped before
        watch_.Watch(L_, ScriptWatch::Clock::now() + limits_.time);
    } else {
        watch_.Stop();
    }
}

// A chunk that ran into the memory limit leaves its garbage behind, and Lua would
// collect it only on a later allocation, which the limit refuses: collect it now.
void ScriptHost::CollectAfterFailure() {
    if (limits_.memory && used_ > limits_.memory / 2) lua_gc(L_, LUA_GCCOLLECT, 0);
}

void ScriptHost::RestartClock() {
    if (running_ > 0) StartClock();
}

void ScriptHost::Close() {
    if (!L_) return;
    // Finalizers run Lua while the interpreter closes: that counts as a running
    // chunk, so nothing asked for from them can close or replace it under them, and
    // one that never returns is stopped like any chunk, by a hook of the interpreter's
    // own: the watch's thread must not touch an interpreter that is being freed.
    watch_.Stop();
    if (limits_.time.count() > 0) {
        watch_.Watch(L_, ScriptWatch::Clock::now() + limits_.time, false);
        lua_sethook(L_, WatchHook, LUA_MASKCOUNT, kWatchInstructions);
    }
    ++running_;
    lua_close(L_);
    --running_;
    watch_.Stop();
    L_ = nullptr;
    used_ = 0;
    usefontKey_ = LUA_NOREF;
    compiled_.clear();
}

bool ScriptHost::Open() {
    Close();
    L_ = lua_newstate(Allocate, this);
    if (!L_) return false;
    lua_atpanic(L_, Panic);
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
    if (running_ == 0) StartClock();
    ++running_;
    int status = PushChunk(text);
    if (status == 0) status = lua_pcall(L_, 0, LUA_MULTRET, 0);
    if (--running_ == 0) watch_.Stop();
    if (status != 0) CollectAfterFailure();
    if (status == 0) lua_settop(L_, top);
    return status;
}

int ScriptHost::PushChunk(const char* text) {
    const std::string_view key(text);
    if (key.size() > kKeptChunkBytes) return LoadTextChunk(L_, text, key.size(), text, "the quest's code");
    if (auto kept = compiled_.find(key); kept != compiled_.end()) {
        // Reading a key the registry has allocates nothing; the environment is the one
        // a new compile would give it, whatever the chunk's last run did to its own.
        lua_rawgeti(L_, LUA_REGISTRYINDEX, kept->second);
        lua_pushvalue(L_, LUA_GLOBALSINDEX);
        lua_setfenv(L_, -2);
        return 0;
    }
    std::vector<int> dropped;
    const bool full = compiled_.size() >= kKeptChunks;
    if (full)
        for (const auto& [_, ref] : compiled_) dropped.push_back(ref);
    ChunkRequest request{text, &dropped};
    const int status = lua_cpcall(L_, CompileChunk, &request);
    // Let go even when the compile failed: a reference kept but freed could name
    // another value later, one freed but kept only costs its memory.
    if (full) compiled_.clear();
    if (status != 0) return request.status != 0 ? request.status : status;
    compiled_.emplace(key, request.ref);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, request.ref);
    return 0;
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
    const int status = Protected(CallGlobalFunction, &request);
    if (status != 0) CollectAfterFailure();
    return status;
}

int ScriptHost::Protected(int (*f)(lua_State*), void* ud) const {
    if (!L_) return LUA_ERRRUN;
    const int top = lua_gettop(L_);
    if (!lua_checkstack(L_, 4)) return LUA_ERRMEM;
    // Metamethods of the globals and finalizers may run Lua here, watched like a chunk.
    if (running_ == 0) StartClock();
    ++running_;
    const int status = lua_cpcall(L_, f, ud);
    if (--running_ == 0) watch_.Stop();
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
        // Absent, and no metatable on the globals to answer for it: nil, so false.
        if (!lua_getmetatable(L_, LUA_GLOBALSINDEX)) return false;
        lua_settop(L_, -2);
    }
    return GlobalIsTrue("usefont");
}

void ScriptHost::SetGlobalBool(const char* name, bool value) {
    GlobalRequest request{name, {}};
    request.truth = value;
    Protected(WriteGlobalBool, &request);
}

}  // namespace korvel
