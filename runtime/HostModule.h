#pragma once
// The Lua module "korvel": what the host tells Lua modules (such as "save") about
// the game that runs. Quests reach it with require "korvel"; it is no global.
//
//   korvel.questfile()                the current quest's file as an absolute name;
//                                     nil while no quest is loaded
//   korvel.relativename(file, folder) file as named from folder, both taken against
//                                     the current directory: relative when they share
//                                     a folder below the root, else absolute; nil when
//                                     the current directory is not known
//   korvel.findfile(name)             the file a quest's name means: its name as the
//                                     file system spells it, and as a host name;
//                                     nothing for a name outside the quest's folder
//                                     with the sandbox on (how names are spelled
//                                     there is not the quest's to learn)
//   korvel.writefile(name, text)      replaces the file whole (base/AtomicFile): true,
//                                     or false and "NAME: reason"; outside the quest's
//                                     folder with the sandbox on, a Lua error
struct lua_State;

namespace korvel {

class Player;

// Makes require "korvel" open it for this Player: package.preload.korvel.
void PreloadHostModule(lua_State* L, Player& player);

}  // namespace korvel
