#pragma once
// Where the player keeps its state file and settings. A program that runs from a folder
// of its own (its build folder, a copied app/ folder) keeps them beside itself when it
// may write there; an installed program never writes into its own folder, even as root,
// so that removing the package removes the folder: it keeps them in
// $XDG_STATE_HOME/korvel/ (default ~/.local/state/korvel/).
#include <string>

namespace korvel {

// The folder, a system name ending in "/"; programDir is a host name.
std::string StateFolderFor(const std::string& programDir);

// Whether folder (a system name ending in "/") is part of an installed tree: the
// installed layout's share/korvel/ under any prefix, or anything under /usr/.
bool IsInstalledFolder(const std::string& folder);

}  // namespace korvel
