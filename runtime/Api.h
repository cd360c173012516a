#pragma once
// The script API, one binding per table that quests see. Each binding file defines
// its host functions, its registration list and its opener; the opener makes every
// function a closure that carries the Player as its one upvalue.
#include <string>
#include <vector>

struct lua_State;

namespace korvel {
class Player;
}

namespace korvel::api {

// Each opener runs on the interpreter being filled, inside the protected call of
// the registration, and leaves the stack as it found it.
void OpenMain(lua_State* L, Player& player);     // main (MainTable.cpp)
void OpenFont(lua_State* L, Player& player);     // font (FontTable.cpp)
void OpenLibrary(lua_State* L, Player& player);  // the library functions (Library.cpp)
void OpenMath(lua_State* L, Player& player);     // math.random, math.randomseed (LibraryMath.cpp)
void OpenOutput(lua_State* L, Player& player);   // p, print, pln, cls (Output.cpp)
void OpenLinks(lua_State* L, Player& player);    // btn, btnl, act, actl (LinkFunctions.cpp)
void OpenSound(lua_State* L, Player& player);    // sound objects (SoundObject.cpp)
// coroutine.create and coroutine.wrap whose coroutines are watched for their time
// (Coroutines.cpp).
void OpenCoroutines(lua_State* L);
// The library's clock, programs and files in front of the game's outside world and
// file overlay (LibraryClock.cpp, LibraryPrograms.cpp, LibraryFiles.cpp): opened
// before the sandbox, whose own file functions replace these, and before "save", which
// keeps the functions it finds.
void OpenClock(lua_State* L, Player& player);
void OpenPrograms(lua_State* L, Player& player);
void OpenFiles(lua_State* L, Player& player);
// debug.getfenv and debug.setfenv kept off host objects (LibraryEnvironments.cpp).
void OpenEnvironments(lua_State* L, Player& player);
// The sandbox over the standard library, when the player asks for it (Sandbox.cpp),
// with its own file functions (SandboxFiles.cpp).
void OpenSandbox(lua_State* L, Player& player);
void OpenSandboxFiles(lua_State* L, Player& player);
// The folders the sandbox lets a quest reach, as system names (runtime/SandboxFolders
// opens beneath them): the quest's folder and the game's, where its saves go; for
// require also the program's module folders, which hold the modules it ships; for the
// page's own files also the intro page's folder, which the page view allows too.
enum class SandboxReach { QuestFiles, Modules, PageFiles };
std::vector<std::string> SandboxFolderNames(Player& player, SandboxReach reach = SandboxReach::QuestFiles);
// Whether the sandbox lets a quest reach the file of that system name: its rule for
// everything the host reads or writes on a quest's word (Sandbox.cpp).
bool SandboxAllows(Player& player, const char* systemName,
                   SandboxReach reach = SandboxReach::QuestFiles) noexcept;
// The same for a name the quest gave, taken from the game's folder as the host takes it.
bool SandboxAllowsName(Player& player, const std::string& questName) noexcept;
// The Lua error of a call the sandbox refuses a name: "CALL: "NAME" is outside the
// quest's folder (the sandbox is on)".
[[noreturn]] void RefuseOutside(lua_State* L, const char* call, const char* name);
// For tests of the operating system's limits only, opened before anything stands in
// front of the library: test_io_open, test_os_execute and test_io_popen are the
// library's own functions, and test_connect(port) makes a TCP socket and connects it to
// that port on this machine, giving "ok" or the system's error (LibraryTestEscapes.cpp).
void OpenTestEscapes(lua_State* L);

// main.sound, which makes a sound object (SoundObject.cpp).
int SoundCreate(lua_State* L);

// The library functions, defined in Library*.cpp.
int ExecString(lua_State* L);     // execstring
int Include(lua_State* L);        // include
int ShowImages(lua_State* L);     // showimages
int LowercaseR(lua_State* L);     // lowercaseR
int UppercaseR(lua_State* L);     // uppercaseR
int Input(lua_State* L);          // input
int Contact(lua_State* L);        // contact
int Proc(lua_State* L);           // proc
int Rnd(lua_State* L);            // rnd
int Get(lua_State* L);            // get
int Set(lua_State* L);            // set

}  // namespace korvel::api
