#pragma once
struct lua_State;

namespace korvel {

class Player;
class ScriptHost;

// Fills a fresh interpreter with the script API, in its fixed order.
void RegisterScriptApi(ScriptHost& host, Player& player);
// The Player an interpreter was registered for (kept in its registry).
Player* RegisteredPlayer(lua_State* L);
// An interpreter is closing: a new one may come at the same address.
void ForgetRegisteredPlayers();

}  // namespace korvel
