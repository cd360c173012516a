/*
 * Carries out menu commands on the Player they are given. Loading and page changes run inside
 * ShowingErrors, so an exception there ends in the error box.
 */
#include "app/core/MenuCommands.h"

#include <utility>

#include "input/OpenQuestDialog.h"
#include "page/PageControl.h"
#include "page/PageDocument.h"
#include "page/TextWriter.h"
#include "runtime/CommandLineLook.h"
#include "runtime/MenuPage.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/Shell.h"
#include "runtime/ShowingErrors.h"

namespace korvel {

void OpenCommand(Player& player) {
    OpenQuestDialog(player);
}

void RestartCommand(Player& player) {
    // With no quest loaded there is no path to load again, so the command does nothing.
    if (player.quest().path().empty()) return;
    ShowingErrors(player.shell(), player.texts(), [&] { player.LoadQuestFile(player.quest().path()); });
}

// The intro page over the running game; the timer goes on writing into it.
void MenuCommand(Player& player) {
    if (player.menu().shown()) return;
    ShowingErrors(player.shell(), player.texts(), [&] {
        // The game's page has to be taken before ClearPage empties it, and is handed to the menu
        // before the intro page is written.
        KeptPage game = player.page().keepPage();
        ClearPage(player.writer());
        player.menu().Keep(std::move(game));
        ShowIntroPage(player.writer(), player.programDir(), player.texts()[ProgramText::IntroPage]);
        ColorCommandLine(player, CommandLineFollows::Intro);
    });
}

void ExitCommand(Player& player) {
    player.shell().CloseWindow();
}

}  // namespace korvel
