#pragma once
// The command line at the bottom of the window: Enter hands the typed text to the
// quest. The core keeps the drop-down list (the entry history); the window's combo
// box only shows it.
#include <string>
#include <vector>

namespace korvel {

class Player;

class CommandLineHistory {
public:
    // The drop-down list's items, oldest first.
    const std::vector<std::string>& items() const { return items_; }
    // The text as it goes to the quest: an earlier entry equal to it ignoring letter
    // case gives its own spelling (and is selected); a new non-empty text is added.
    std::string Enter(const std::string& typed);
    // The item Enter selected last, or -1.
    int selected() const { return selected_; }
    void ClearSelection() { selected_ = -1; }

private:
    std::vector<std::string> items_;
    int selected_ = -1;
};

// Enter in the command line with its text typed. Nothing while the menu page is
// shown. Otherwise: inputtext, "proc(oninput)", and in script mode the page rebuilt
// with the echo and what parse prints. The window then empties the line, shows the
// history's items with none selected and gives the line the focus.
void RzComboBox1KeyDown(Player& player, CommandLineHistory& history, const std::string& typed);

}  // namespace korvel
