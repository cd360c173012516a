#include "app/core/MenuCommands.h"
#include "runtime/Player.h"
#include "runtime/ScreenMode.h"
#include "runtime/Shell.h"

namespace korvel {
namespace {

// "Требуется реинициализация! Все данные будут потеряны. Продолжить?"
const char kQuestion[] =
    "\xD2\xF0\xE5\xE1\xF3\xE5\xF2\xF1\xFF \xF0\xE5\xE8\xED\xE8\xF6\xE8\xE0\xEB\xE8\xE7\xE0"
    "\xF6\xE8\xFF! \xC2\xF1\xE5 \xE4\xE0\xED\xED\xFB\xE5 \xE1\xF3\xE4\xF3\xF2 \xEF\xEE\xF2"
    "\xE5\xF0\xFF\xED\xFB. \xCF\xF0\xEE\xE4\xEE\xEB\xE6\xE8\xF2\xFC?";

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
    if (!player.shell().Confirm(kQuestion)) return;
    if (player.screen().fullScreen())
        LeaveFullScreen(player);
    else
        EnterFullScreen(player);
}

}  // namespace korvel
