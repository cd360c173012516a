#include "app/core/MenuCommands.h"
#include "runtime/Player.h"

namespace korvel {
namespace {

void EnterFullScreen(Player& player) {
    player.screen().Enter(player.shell().Bounds());
    player.shell().SetFullScreenStyle(true);
    player.shell().SetBounds(player.shell().ScreenBounds());
}

void LeaveFullScreen(Player& player) {
    const WindowBounds bounds = player.screen().Leave();
    player.shell().SetFullScreenStyle(false);
    player.shell().SetBounds(bounds);
}

}  // namespace

void FullScreenCommand(Player& player) {
    if (!player.shell().Confirm(player.texts()[ProgramText::RestartQuestion])) return;
    if (player.screen().fullScreen())
        LeaveFullScreen(player);
    else
        EnterFullScreen(player);
}

}  // namespace korvel
