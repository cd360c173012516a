#pragma once

namespace korvel {

class Player;
class ScriptHost;

// Fills a fresh interpreter with the script API, in its fixed order.
void RegisterScriptApi(ScriptHost& host, Player& player);

}  // namespace korvel
