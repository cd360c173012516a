/*
 * Asks the player for a quest or save file and loads it with read errors shown.
 */
#include "input/OpenQuestDialog.h"

#include "runtime/FileDialogFilters.h"
#include "runtime/Player.h"
#include "runtime/Shell.h"
#include "runtime/ShowingErrors.h"

namespace korvel {

void OpenQuestDialog(Player& player) {
    std::optional<std::string> path = player.shell().OpenFileDialog(OpenDialogFilter(player.texts()));
    // No path means nothing was chosen, so nothing is loaded.
    if (path) OpenChosenFile(player, *path);
}

void OpenChosenFile(Player& player, const std::string& path) {
    ShowingErrors(player.shell(), player.texts(), [&] { player.LoadQuestFile(path); });
}

}  // namespace korvel
