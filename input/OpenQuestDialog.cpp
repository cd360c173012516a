#include "input/OpenQuestDialog.h"

#include <exception>

#include "runtime/FileDialogFilters.h"
#include "runtime/Player.h"

namespace korvel {

void OpenQuestDialog(Player& player) {
    std::optional<std::string> path = player.shell().OpenFileDialog(OpenDialogFilter());
    if (path) OpenChosenFile(player, *path);
}

void OpenChosenFile(Player& player, const std::string& path) {
    try {
        player.LoadQuestFile(path);
    } catch (const std::exception& e) {
        player.shell().ShowError(e.what());
    }
}

}  // namespace korvel
