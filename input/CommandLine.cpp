/*
 * Settles a typed line on the spelling the history already holds, then passes that one text to the
 * quest's hook and, in script mode, to the echo and parser.
 */
#include "input/CommandLine.h"

#include <algorithm>

#include "base/CaseFold.h"
#include "input/ScriptModeEcho.h"
#include "page/PageControl.h"
#include "page/TextWriter.h"
#include "runtime/MenuPage.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/QuestHooks.h"
#include "runtime/ScriptHost.h"

namespace korvel {

std::string CommandLineHistory::Enter(const std::string& typed) {
    // Reset first, so empty or new text leaves no earlier selection behind.
    selected_ = -1;
    if (typed.empty()) return typed;
    auto same = std::find_if(items_.begin(), items_.end(),
                             [&](const std::string& item) { return EqualIgnoringCodePageCase(item, typed); });
    if (same == items_.end()) {
        items_.push_back(typed);
        return typed;
    }
    // With items "look" and "north", typing "NORTH" selects 1 and returns "north".
    selected_ = static_cast<int>(same - items_.begin());
    return *same;
}

void RzComboBox1KeyDown(Player& player, CommandLineHistory& history, const std::string& typed) {
    if (player.menu().shown()) return;
    const std::string text = history.Enter(typed);
    // Set before the hook runs, so its code can read it; empty text gets here too, though the
    // history doesn't keep it.
    player.host().SetGlobalText("inputtext", text);
    player.RunHook(hooks::kOnInput.run);
    if (!player.quest().scriptMode()) return;
    ClearPage(player.writer());
    EchoAndParse(player, text);
    player.ScrollToEnd();
}

}  // namespace korvel
