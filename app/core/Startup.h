#pragma once
// Start-up and shut-down of the main window.
#include <string>
#include <vector>

namespace korvel {

class Player;

// When start-up creates the sound system: at once, or later for the window to do once
// its first page is painted (a sound or a page's sound element creates it before).
enum class SoundAtStart { Now, Later };

// args: the program's own path first, then the command-line arguments.
void FormCreate(Player& player, const std::vector<std::string>& args, SoundAtStart sound = SoundAtStart::Now);
void FormClose(Player& player);

}  // namespace korvel
