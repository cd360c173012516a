#include "app/core/MenuCommands.h"

#include "app/core/CommandErrors.h"
#include "input/OpenQuestDialog.h"
#include "page/PageControl.h"
#include "runtime/Player.h"

namespace korvel {

void OpenCommand(Player& player) {
    OpenQuestDialog(player);
}

void RestartCommand(Player& player) {
    if (player.questPath.empty()) return;
    ShowingErrors(player, [&] { player.LoadQuestFile(player.questPath); });
}

// The intro page over the running game; the timer goes on writing into it.
void MenuCommand(Player& player) {
    if (!player.savedPage.empty()) return;
    ShowingErrors(player, [&] {
        player.savedPage = player.page.innerHtml();
        ClearPage(player.writer);
        ShowIntroPage(player.writer, player.programDir);
        player.shell.SetCommandLineColors({0xFFFFFF, 0xFFFFFF, 0x000000});
    });
}

void ExitCommand(Player& player) {
    player.shell.CloseWindow();
}

}  // namespace korvel
