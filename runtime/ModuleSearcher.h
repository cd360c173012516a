#pragma once
// require's search of package.path, in place of Lua's own: the same templates, tried
// in order, each name taken as a host name through the one lookup of the files a
// quest names, so that require "Save" finds save.mmod as on the desktop the quests
// were made on; relative templates start from the game's folder. Lua's io and loadfile
// stay as Lua has them.
struct lua_State;

namespace korvel {

class GameFolder;
class Player;

// Puts the searcher in place of the second of package.loaders (Lua's path searcher).
// Nothing happens when the package library is not open. folder outlives the interpreter.
// sandboxed: the Player whose sandbox is on, or null; then a module is read only
// beneath the sandbox's folders for modules, and only as text.
void InstallModuleSearcher(lua_State* L, const GameFolder& folder, Player* sandboxed = nullptr);

}  // namespace korvel
