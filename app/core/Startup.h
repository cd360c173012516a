#pragma once
// Start-up and shut-down of the main window.
#include <string>
#include <vector>

namespace korvel {

class Player;

// args: the program's own path first, then the command-line arguments.
void FormCreate(Player& player, const std::vector<std::string>& args);
void FormClose(Player& player);

}  // namespace korvel
