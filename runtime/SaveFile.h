#pragma once
// Save files as the module "save" writes them: Lua scripts whose header names the
// quest the game belongs to, so that opening a save loads that quest again. The
// header is read here without running the file.
#include <optional>
#include <string>
#include <string_view>

#include "base/ProgramTexts.h"
#include "runtime/GameFolder.h"

namespace korvel {

// The quest named by a save's header at the start of a file's bytes: the first line
// is the save module's own, the second "-- quest: NAME". Empty for any other file,
// and for saves written before saves named their quest.
std::string SaveHeaderQuestName(std::string_view head);

struct SavedQuest {
    std::string path;     // the quest to load with the save; empty: play the file as a script
    std::optional<ProgramMessage> problem;  // why the save cannot be restored
};

// The quest of the save at savePath, a name relative in the header counting from the
// save's folder. A name that is no quest file (".pua") is not followed. Both files are
// found as folder finds them (names in another letter case, the file overlay's copies).
SavedQuest FindSavedQuest(const std::string& savePath, const GameFolder& folder = GameFolder());

}  // namespace korvel
