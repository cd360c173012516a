#include "fuzz/FuzzPlayer.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>

namespace korvel::fuzz {
namespace {

// A few milliseconds of Lua per input, and memory well below libFuzzer's limits. The
// time bound catches what instructions do not count: single instructions that take long
// inside liblua (Lua 5.1 hashes a long string from a sample of its bytes, so strings
// that differ only outside the sample share a chain, and interning each new one
// compares it with all of them).
constexpr long kInstructionBudget = 2'000'000;
constexpr int kHookEvery = 1000;
constexpr std::size_t kMemoryCap = 64u << 20;
constexpr std::chrono::milliseconds kTimeBudget{1000};

struct Bounds {
    long steps = 0;
    std::size_t used = 0;
    std::chrono::steady_clock::time_point start;
} budget;

// Once the budget is spent the hook runs at every instruction, so a pcall that caught
// the error cannot go on looping: the next instruction of its caller raises again.
void CountHook(lua_State* L, lua_Debug*) {
    budget.steps += kHookEvery;
    if (budget.steps < kInstructionBudget &&
        std::chrono::steady_clock::now() - budget.start < kTimeBudget)
        return;
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "fuzz: instruction budget spent");
}

void* CappedAlloc(void*, void* block, std::size_t oldSize, std::size_t newSize) {
    if (newSize == 0) {
        std::free(block);
        budget.used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && budget.used - oldSize + newSize > kMemoryCap) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) budget.used = budget.used - oldSize + newSize;
    return grown;
}

// Only names of the scratch folder itself: no "/", "\\" or "..".
const char kConfine[] = R"lua(
local find, type, error = string.find, type, error
local function here(name)
  if type(name) ~= "string" or not find(name, "^[%w_%.]+$") or find(name, "..", 1, true) then
    error("fuzz: only files of the scratch folder", 3)
  end
end
local function confined(f)
  return function(name, ...) here(name) return f(name, ...) end
end
os.execute, os.exit, os.remove, os.rename, os.tmpname, os.getenv = nil
io.popen, io.input, io.output, io.read, io.tmpfile = nil
io.write = function() end
io.open, io.lines = confined(io.open), confined(io.lines)
dofile, loadfile, include = confined(dofile), confined(loadfile), include and confined(include)
package.loadlib, package.cpath = nil, ""
package.loaders[3], package.loaders[4] = nil, nil
if type(save) == "table" then
  for _, k in ipairs({"save", "load", "exists"}) do
    local f = save[k]
    if f then save[k] = function(name, ...) if name ~= nil then here(name) end return f(name, ...) end end
  end
end
local rep = string.rep
string.rep = function(s, n, ...)
  if type(n) == "number" and n > 1e6 then error("fuzz: string.rep too long", 2) end
  return rep(s, n, ...)
end
)lua";

// The current directory, made on the first call.
const std::string& ScratchFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/korvel-fuzz-XXXXXX";
        if (!::mkdtemp(name) || ::chdir(name) != 0) {
            std::perror("korvel fuzz: scratch folder");
            std::abort();
        }
        return std::string(name) + "/";
    }();
    return folder;
}

}  // namespace

void BoundedShell::StartTimer(int intervalMs) {
    FakeShell::StartTimer(intervalMs);
    if (player) {
        lua_State* L = player->host().state();
        if (L) {
            budget.used = static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 +
                          static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
            lua_setallocf(L, CappedAlloc, nullptr);
            lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookEvery);
            if (player->host().RunChunk(kConfine) != 0) {
                std::fprintf(stderr, "korvel fuzz: %s\n", player->host().TakeErrorText().c_str());
                std::abort();
            }
        }
    }
}

FuzzPlayer::FuzzPlayer() : folder_(ScratchFolder()), player_(shell_, KORVEL_PROGRAM_DIR) {
    shell_.player = &player_;
    NewBudget();
    if (DIR* dir = ::opendir(folder_.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") ::unlink((folder_ + name).c_str());
        }
        ::closedir(dir);
    }
}

void FuzzPlayer::NewBudget() {
    budget.steps = 0;
    budget.start = std::chrono::steady_clock::now();
    if (lua_State* L = player_.host().state()) {
        if (lua_gethook(L) == CountHook) lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookEvery);
    }
}

std::string FuzzPlayer::Write(const std::string& name, std::string_view bytes) {
    const std::string path = folder_ + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

std::string_view TakePiece(std::string_view& input, char separator) {
    const std::size_t at = input.find(separator);
    std::string_view piece = input.substr(0, at);
    input = at == std::string_view::npos ? std::string_view() : input.substr(at + 1);
    return piece;
}

}  // namespace korvel::fuzz
