#pragma once
// The entries of folders by their names in any letter case, listed once and kept
// while the folder stays unchanged, so that a name written in another case costs a
// look-up in a sorted list, not a reading of the whole folder, each time it is opened.
#include <string>
#include <string_view>

namespace korvel {

// The entry of folder (as the file system spells it, "" for the current one) whose
// host name is hostName in another letter case: the first in sorted order when
// several are; empty when none is (or the folder cannot be read).
std::string FindInFolder(const std::string& folder, std::string_view hostName);

// Drops every kept listing; each load of a game starts afresh.
void ForgetFolderListings();

}  // namespace korvel
