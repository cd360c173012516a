#pragma once
// The one rule that colours the command line after the page: the line and its button
// take the page's background, its text the page's text colour, and that text never
// reads below 4.5:1 against the line (the nearest colour that reaches it instead).
#include <cstdint>

#include "runtime/Shell.h"

namespace korvel {

class Player;

// The command line while the intro page is shown: white with black text.
inline constexpr CommandLineColors kIntroCommandLineColors{0xFFFFFF, 0xFFFFFF, 0x000000};

// What the line's colours follow: the page's own, or the intro page's fixed ones.
enum class CommandLineFollows { Page, Intro };
// The one way the core colours the line: it gives the player's window the colours of
// what the line follows.
void ColorCommandLine(Player& player, CommandLineFollows follows = CommandLineFollows::Page);

// The line's colours on background with text as the page (or a quest) colours it.
CommandLineColors CommandLineColorsOn(std::uint32_t background, std::uint32_t text);
// The page's text colour is the body's own where the page gives one, else the colour
// the quest's styled writes carry (font.color).
CommandLineColors PageCommandLineColors(const Player& player);

}  // namespace korvel
