/*
 * Derives the command line's colours from the page's background and text, or takes fixed ones for
 * the intro page, and hands them to the player's shell.
 */
#include "runtime/CommandLineLook.h"

#include "page/Color.h"
#include "page/Contrast.h"
#include "page/PageDocument.h"
#include "page/TextStyle.h"
#include "runtime/Player.h"
#include "runtime/Shell.h"

namespace korvel {

CommandLineColors CommandLineColorsOn(std::uint32_t background, std::uint32_t text) {
    return {background, background, ReadableOn(text, background)};
}

CommandLineColors PageCommandLineColors(const Player& player) {
    const PageDocument& page = player.page();
    const TextStyle& style = player.style();
    // The style's three numbers go through ColorToText and back through TextToColor, so they end
    // up in the same form as a colour the page gives as text.
    const std::uint32_t text = page.hasFgColor()
                                   ? TextToColor(page.fgColor())
                                   : TextToColor(ColorToText(style.color[0], style.color[1], style.color[2]));
    return CommandLineColorsOn(TextToColor(page.bgColor()), text);
}

void ColorCommandLine(Player& player, CommandLineFollows follows) {
    player.shell().SetCommandLineColors(follows == CommandLineFollows::Intro ? kIntroCommandLineColors
                                                                             : PageCommandLineColors(player));
}

}  // namespace korvel
