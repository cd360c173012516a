/*
 * Answers the page and script queries from a Player, with LocalGame's members as thin wrappers
 * over the free functions.
 */
#include "app/process/LocalGame.h"

#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"

namespace korvel::process {

PlainPage PagePlainText(const Player& player, bool interactive) { return RenderPlainText(player.page(), interactive); }

std::string PageHtml(const Player& player) {
    // The page hands out its HTML in pieces, joined here in the order they come.
    std::string html;
    player.page().writeHtml([&](std::string_view piece) { html.append(piece); });
    return html;
}

std::string GlobalText(const Player& player, const std::string& name) {
    return player.host().GetGlobalText(name.c_str());
}

PlainPage LocalGame::PlainText(bool interactive) { return PagePlainText(game_.player(), interactive); }
std::string LocalGame::Html() { return PageHtml(game_.player()); }
// The qualifier is needed because the member's own name hides the free function.
std::string LocalGame::GlobalText(const std::string& name) { return process::GlobalText(game_.player(), name); }

}  // namespace korvel::process
