#pragma once
// A move to a location by a followed link: hooks around the location's run.
#include <string>

namespace korvel {

class Player;

// The links on the page die, current_loc becomes name, then the before hook, the
// location from line (its file read again from disk) and the after hook run.
// A file that cannot be read is reported in the error box and ends the move there.
void MoveToLocation(Player& player, const std::string& name, int line);

}  // namespace korvel
