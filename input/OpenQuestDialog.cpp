#include "input/OpenQuestDialog.h"

#include <exception>

#include "runtime/Player.h"

namespace korvel {

std::string OpenDialogFilter(const ProgramTexts& texts) {
    return texts[ProgramText::QuestFiles] + "|*.pua|" + texts[ProgramText::SavedGames] + "|*.sav";
}

void OpenQuestDialog(Player& player) {
    std::optional<std::string> path = player.shell().OpenFileDialog(OpenDialogFilter(player.texts()));
    if (path) OpenChosenFile(player, *path);
}

void OpenChosenFile(Player& player, const std::string& path) {
    try {
        player.LoadQuestFile(path);
    } catch (const std::exception& e) {
        player.shell().ShowError(player.texts().Describe(e));
    }
}

}  // namespace korvel
