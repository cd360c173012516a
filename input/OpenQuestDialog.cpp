/*
 * Asks the shell for a file and hands the chosen path to the player's loader; without a path
 * nothing is loaded.
 */
#include "input/OpenQuestDialog.h"

#include <exception>

#include "runtime/Player.h"

namespace korvel {

const char* const kOpenDialogFilter =
    "Korvel \xEA\xE2\xE5\xF1\xF2|*.pua|\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5|*.sav";

void OpenQuestDialog(Player& player) {
    std::optional<std::string> path = player.shell().OpenFileDialog(kOpenDialogFilter);
    if (path) OpenChosenFile(player, *path);
}

void OpenChosenFile(Player& player, const std::string& path) {
    // Only exceptions derived from std::exception end here; others reach the caller.
    try {
        player.LoadQuestFile(path);
    } catch (const std::exception& e) {
        player.shell().ShowError(e.what());
    }
}

}  // namespace korvel
