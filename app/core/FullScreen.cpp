/*
 * Toggles full screen once the player confirms; on the way out, Leave runs first and yields the
 * bounds the window then takes.
 */
#include "app/core/MenuCommands.h"
#include "runtime/Player.h"
#include "runtime/ScreenMode.h"
#include "runtime/Shell.h"

namespace korvel {

void FullScreenCommand(Player& player) {
    if (!player.shell().Confirm(player.texts()[ProgramText::RestartQuestion])) return;
    if (player.screen().fullScreen())
        player.shell().window().SetBounds(player.screen().Leave(player.shell()));
    else
        player.screen().Enter(player.shell());
}

}  // namespace korvel
