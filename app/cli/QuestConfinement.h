#pragma once
// korvel-cli in the sandbox limits its own process before the quest's code runs, so
// the system's limits hold beneath the sandbox's: the game reads only its quest's
// folder (and a save's, when a save is opened), the program's folders and what the
// program needs to run, and writes only in the game's folder, where saves go. The files
// named on the command line (the script, --record, --transcript) are open by then.
#include <optional>
#include <string>

#include "base/ProgramTexts.h"
#include "confine/Confinement.h"

namespace korvel::cli {

// What a game started on file (a host name as given, relative to the current folder)
// may read and write, with the program's folder programDir (a host name).
confine::Confinement GameConfinement(const std::string& file, const std::string& programDir);

// What the player is told when the system's limits are not all in force; nothing when
// they are.
std::optional<ProgramMessage> LimitsMissing(const confine::Confined& confined);

// Confines the process for the game on file; says once on standard error, in the
// player's words, when only the sandbox's own limits apply, and goes on.
void ConfineForGame(const std::string& file, const std::string& programDir, const ProgramTexts& texts);

}  // namespace korvel::cli
