#pragma once
// require's search of package.path, in place of Lua's own: the same templates, tried
// in order, each name taken as a host name through the one lookup of the files a
// quest names, so that require "Save" finds save.mmod as on the desktop the quests
// were made on. Lua's io and loadfile stay as Lua has them.
struct lua_State;

namespace korvel {

class FolderListings;

// Puts the searcher in place of the second of package.loaders (Lua's path searcher).
// Nothing happens when the package library is not open. listings: the game's, which
// outlive the interpreter.
void InstallModuleSearcher(lua_State* L, FolderListings& listings);

}  // namespace korvel
