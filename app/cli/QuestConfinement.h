#pragma once
// korvel-cli in the sandbox limits its own process before the quest's code runs, so
// the system's limits hold beneath the sandbox's: the game reads only its quest's
// folder (and a save's, when a save is opened), the program's folders and what the
// program needs to run, and writes only in the game's folder, where saves go, and in a
// private folder for its temporary files. The files named on the command line (the
// script, --record, --transcript) are open by then.
#include <functional>
#include <optional>
#include <string>

#include "base/ProgramTexts.h"
#include "confine/Confinement.h"
#include "confine/PrivateFolder.h"

namespace korvel::cli {

// What a game started on file (a host name as given, relative to the current folder)
// may read and write, with the program's folder programDir (a host name) and the
// folder of its temporary files (none when empty).
confine::Confinement GameLimits(const std::string& file, const std::string& programDir,
                                const SystemPath& temporaryFolder);

// What the player is told when the system's limits are not all in force; nothing when
// they are.
std::optional<ProgramMessage> LimitsMissing(const confine::Confined& confined);

// Confines the process for the game on file; says once on standard error, in the
// player's words, when only the sandbox's own limits apply, and goes on. The game's
// temporary files ($TMPDIR: the file overlay's copies in undo and replays) go to a
// private folder from then on, which goes once the process has gone. Make it before
// any thread is started; beforeLimits opens what the limits would refuse (the sound's
// devices, its server's socket, its threads).
class ConfinedGame {
public:
    ConfinedGame(const std::string& file, const std::string& programDir, const ProgramTexts& texts,
                 const std::function<void()>& beforeLimits);

private:
    confine::PrivateFolder temporary_;
};

}  // namespace korvel::cli
