#pragma once
// What script mode does with a line the player typed, shared by the command line
// and the page's input field.
#include <string>

namespace korvel {

class Player;

// Calls the Lua global name with text; errors and a missing function are ignored.
void CallQuietly(Player& player, const char* name, const std::string& text);
// The page's echo of the typed line and the script's answer: pln("<br>>" .. text),
// then parse(text). The caller clears the page before.
void EchoAndParse(Player& player, const std::string& text);

}  // namespace korvel
