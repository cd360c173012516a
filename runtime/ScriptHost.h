#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/ScriptWatch.h"

namespace korvel {

// What one quest may take: a chunk that runs longer than time without the host
// getting control back is stopped with a Lua error, and the interpreter's memory
// stays under memory bytes (a request beyond is Lua's "not enough memory"). 0: no limit.
struct ScriptLimits {
    std::chrono::milliseconds time{10000};
    std::size_t memory = std::size_t(1) << 30;
};

// The error of a chunk stopped for running too long: Russian in any language, since
// a quest's pcall may read it.
extern const char* const kScriptTooLong;

// Owns the one Lua 5.1 interpreter and runs text in it.
class ScriptHost {
public:
    ~ScriptHost();

    bool exists() const { return L_ != nullptr; }

    // Taken by the next interpreter, and by the one there is now.
    void SetLimits(const ScriptLimits& limits);
    const ScriptLimits& limits() const { return limits_; }
    // The host gave control to the event loop or a modal dialog and has it back: the
    // running chunk's time starts again (time spent waiting there does not count).
    void RestartClock();
    // Bytes the interpreter holds now.
    std::size_t memoryInUse() const { return used_; }
    // A coroutine made in an interpreter of a host is watched like the chunk that runs
    // it (the watch's thread reaches only the interpreter's main thread).
    static void WatchCoroutine(lua_State* co);
    lua_State* state() const { return L_; }

    // A new, empty interpreter in place of none; false when there is no memory for
    // one (the game then has no interpreter, as before start-up).
    bool Open();
    void Close();

    // luaL_loadstring + lua_pcall(0, LUA_MULTRET, 0); never raises. On failure the
    // message is left on top of the stack for the caller to read and pop (or use
    // TakeErrorText); on success the chunk's results are dropped. The text ends at
    // its first zero byte. Without an interpreter: LUA_ERRRUN and nothing pushed.
    int RunChunk(std::string_view text);
    int RunChunk(const char* text);
    // The error message on top as text (a number in Lua's format, anything but a
    // string or number empty), popped.
    std::string TakeErrorText();
    // Calls the global function name with one string argument (up to its first zero
    // byte), protected and counted as a running chunk; the status, nothing left on
    // the stack. Without an interpreter: LUA_ERRRUN.
    int CallGlobal(const char* name, std::string_view argument);

    std::string GetGlobalText(const char* name) const;
    std::string SetGlobalText(const char* name, std::string_view value);
    // Lua truth of a global as lua_getglobal reads it; false without an interpreter.
    bool GlobalIsTrue(const char* name) const;
    // GlobalIsTrue("usefont"), asked at every write: answered without a protected
    // call when the global is set, which is always so unless a quest removed it.
    bool UsefontIsTrue() const;
    void SetGlobalBool(const char* name, bool value);

    // Runs f(L) with lua_cpcall, its one argument the light userdata ud: Lua errors
    // inside it stop f and come back as the status (the message is dropped). Leaves
    // the stack as it was.
    int Protected(int (*f)(lua_State*), void* ud) const;

    // Chunks of this host running right now: nonzero inside a host function, inside
    // Protected and while Close runs the finalizers, wherever Lua code may run.
    int runningChunks() const { return running_; }

private:
    // Heterogeneous look-up of the compiled chunks by their text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    int KeepKey(const char* name);
    // Pushes the chunk compiled (or the compiler's message, returning its status).
    int PushChunk(const char* text);
    void StartClock() const;
    void CollectAfterFailure();
    static void* Allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize);
    static void WatchHook(lua_State* L, lua_Debug* debug);

    lua_State* L_ = nullptr;
    mutable int running_ = 0;
    int usefontKey_ = -2;  // registry reference of the string "usefont" (-2: LUA_NOREF)
    // The chunks compiled so far (a location's code runs at every visit), by their text:
    // registry references to the functions, which run again as a new compile would.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> compiled_;
    ScriptLimits limits_;
    std::size_t used_ = 0;
    // The outermost running chunk's time; nothing while no chunk runs. Reads of
    // globals (const) are watched too, since they may run a quest's metamethods.
    mutable ScriptWatch watch_{WatchHook};
};

}  // namespace korvel
