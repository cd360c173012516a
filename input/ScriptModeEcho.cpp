/*
 * Hands a typed line to the quest's Lua functions.
 */
#include "input/ScriptModeEcho.h"

#include "runtime/Player.h"
#include "runtime/ScriptHost.h"

namespace korvel {

void CallQuietly(Player& player, const char* name, const std::string& text) {
    player.host().CallGlobal(name, text);
    // A load requested during the call finishes here, before EchoAndParse makes its next call.
    player.FinishPendingLoad();
}

void EchoAndParse(Player& player, const std::string& text) {
    CallQuietly(player, "pln", "<br>>" + text);
    CallQuietly(player, "parse", text);
}

}  // namespace korvel
