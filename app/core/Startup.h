#pragma once
// Start-up and shut-down of the main window.
#include <functional>
#include <string>
#include <vector>

namespace korvel {

class Player;

// When start-up creates the sound system: at once, or later for the window to do once
// its first page is painted (a sound or a page's sound element creates it before).
enum class SoundAtStart { Now, Later };

// args: the program's own path first, then the command-line arguments. beforeLoad runs
// just before the first argument is loaded (the game starts its chance there, so that
// the quest draws alike however it is loaded).
void FormCreate(Player& player, const std::vector<std::string>& args, SoundAtStart sound = SoundAtStart::Now,
                const std::function<void()>& beforeLoad = {});
void FormClose(Player& player);

}  // namespace korvel
