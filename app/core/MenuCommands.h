#pragma once
// The five commands of the hidden menu, reached by their shortcut keys.
namespace korvel {

class Player;

void OpenCommand(Player& player);        // Ctrl+O
void RestartCommand(Player& player);     // Ctrl+R
void MenuCommand(Player& player);        // Esc
void ExitCommand(Player& player);        // Ctrl+X
void FullScreenCommand(Player& player);  // Alt+Backspace

}  // namespace korvel
