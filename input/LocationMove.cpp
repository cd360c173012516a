#include "input/LocationMove.h"

#include "input/LinkDispatch.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/QuestHooks.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"
#include "runtime/ShowingErrors.h"

namespace korvel {
namespace {

bool ReloadQuestText(Player& player, const std::string& file) {
    return ShowingErrors(player.shell(), player.texts(), [&] { player.quest().LoadText(file); });
}

// Runs the location from the file that holds its label, then puts the main quest's
// text back. Returns false when a file could not be read; the quest text is then the
// main quest's again, so the label table's lines still fit it.
bool RunFromLabelFile(Player& player, const std::string& name, int line) {
    Quest& quest = player.quest();
    int index = quest.labels().FindLabelIndex(name);
    // The before hook may process events, and a quest loaded meanwhile has new labels.
    if (index < 0) return false;
    const std::string file = quest.labels()[index].file;
    const QuestText mainText = quest.text();
    if (!ReloadQuestText(player, file)) return false;
    player.RunLocation(line);
    if (file != quest.path() && !ReloadQuestText(player, quest.path())) {
        quest.SetText(mainText);
        return false;
    }
    return true;
}

}  // namespace

void MoveToLocation(Player& player, const std::string& name, int line) {
    DisableLinksOnFollow(player);
    player.host().SetGlobalText(hooks::kCurrentLoc.name, name);
    player.RunHook(hooks::kBeforeLoc.run);
    if (RunFromLabelFile(player, name, line)) player.RunHook(hooks::kAfterLoc.run);
}

}  // namespace korvel
