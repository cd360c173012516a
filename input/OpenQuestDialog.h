#pragma once
// The open dialog for a quest or a save file, shared by Ctrl+O and the intro page's
// open link so that the filter and the error handling live in one place.
#include <string>

#include "base/ProgramTexts.h"

namespace korvel {

class Player;

// Shows the open dialog; a chosen file is opened as OpenChosenFile opens it.
void OpenQuestDialog(Player& player);
// Loads and starts a quest or save file the player chose (in the dialog, or dropped
// onto the window) before it returns; while a chunk runs the load waits for its end.
// A file that cannot be read is reported in the error box and play goes on.
void OpenChosenFile(Player& player, const std::string& path);

}  // namespace korvel
