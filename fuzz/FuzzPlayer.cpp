/*
 * Runs a player on fuzz input inside one scratch folder, with time, memory and file access
 * bounded. Building a FuzzPlayer enters that folder, sets the host's limits and clears files left
 * there. When the shell's timer is started, a Lua chunk replaces the file and program functions in
 * the player's state. Write puts input bytes into the folder, and TakePiece cuts an input into
 * parts.
 */
#include "fuzz/FuzzPlayer.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>

#include "fuzz/ScratchFolder.h"
#include "runtime/ScriptHost.h"

namespace korvel::fuzz {
namespace {

// A second of Lua per chunk of an input, through the host's own time watch, and memory
// well below libFuzzer's limits, through the host's own cap.
constexpr std::size_t kMemoryCap = 64u << 20;
constexpr std::chrono::milliseconds kTimeBudget{1000};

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
local hostOk, host = pcall(require, "korvel")
if hostOk and type(host) == "table" and host.writefile then host.writefile = confined(host.writefile) end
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

// The current directory, from the first player on.
const std::string& CurrentScratchFolder() {
    // The static's initialiser runs once per process, so later players reuse the folder without
    // another chdir. The Lua guard admits only bare names, which resolve against the current
    // directory; hence the abort if it cannot be entered.
    static const std::string& folder = [] () -> const std::string& {
        const std::string& made = ScratchFolder("player");
        if (::chdir(made.c_str()) != 0) {
            std::perror("korvel fuzz: scratch folder");
            std::abort();
        }
        return made;
    }();
    return folder;
}

}  // namespace

void BoundedShell::StartTimer(int intervalMs) {
    FakeShell::StartTimer(intervalMs);
    if (player) {
        lua_State* L = player->host().state();
        if (L) {
            // A nonzero result means the guard did not run to its end. Aborting keeps a script
            // from running with the unwrapped functions.
            if (player->host().RunChunk(kConfine) != 0) {
                std::fprintf(stderr, "korvel fuzz: %s\n", player->host().TakeErrorText().c_str());
                std::abort();
            }
        }
    }
}

FuzzPlayer::FuzzPlayer() : folder_(CurrentScratchFolder()), player_(shell_, KORVEL_PROGRAM_DIR) {
    // StartTimer reaches the Lua state through this pointer and skips the guard while it is null.
    shell_.player = &player_;
    // The host's own limits bound every run: its time watch and its memory cap.
    player_.host().SetLimits({kTimeBudget, kMemoryCap});
    if (DIR* dir = ::opendir(folder_.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // No separator is added between the two, here or in Write, so folder_ must end in a
            // slash.
            if (name != "." && name != "..") ::unlink((folder_ + name).c_str());
        }
        ::closedir(dir);
    }
}

// Binary mode keeps every byte as given, and an existing file of that name is replaced.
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
    // With ',' as separator, "a,b,c" gives "a" and leaves "b,c". Without one, npos makes the piece
    // the whole input and leaves nothing. Both views point into the caller's bytes, which must
    // outlive them.
    input = at == std::string_view::npos ? std::string_view() : input.substr(at + 1);
    return piece;
}

}  // namespace korvel::fuzz
