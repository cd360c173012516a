// include, proc, showimages, input: the library functions that reach the quest, the
// page and the window.
#include <string>
#include <string_view>

#include "base/PathParts.h"
#include "luabind/LuaUtils.h"
#include "page/PageControl.h"
#include "page/PageDocument.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/LocationRunner.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"

namespace korvel::api {
namespace {

// The entry is copied: the location may include files or load quests meanwhile.
void RunProc(Player& player, std::string_view name) {
    Quest& quest = player.quest();
    const int index = quest.labels().FindLabelIndex(name);
    if (index < 0) return;
    const Position entry = quest.labels()[static_cast<std::size_t>(index)];
    quest.LoadText(entry.file);
    player.RunLocation(entry.line);
    if (entry.file != quest.path()) quest.LoadText(quest.path());
}

}  // namespace

int Include(lua_State* L) {
    std::size_t size = 0;
    const char* name = PushArgumentText(L, 1, lua_gettop(L), &size);
    Player& player = PlayerOf(L);
    RunHostWork(player, [&] { player.quest().Include(std::string(name, size)); });
    return 0;
}

int Proc(lua_State* L) {
    std::size_t size = 0;
    const char* name = PushArgumentText(L, 1, lua_gettop(L), &size);
    Player& player = PlayerOf(L);
    if (player.locationDepth() >= kMaxLocationDepth) lua::RaiseError(L, kTooDeepMessage);
    RunHostWork(player, [&] { RunProc(player, std::string_view(name, size)); });
    return 0;
}

int ShowImages(lua_State* L) {
    Player& player = PlayerOf(L);
    RunHostWork(player, [&] { FixImageSources(player.page(), player.PageFolder()); });
    return 0;
}

// Cancel gives the default text.
int Input(lua_State* L) {
    const char* caption = ArgumentAt(L, 1);
    const char* prompt = ArgumentAt(L, 2);
    const char* defaultText = ArgumentAt(L, 3);
    Player& player = PlayerOf(L);
    HostText answer;
    const ScriptHost::HeldClock held = player.host().HoldClock();  // the player's time at the box is not the chunk's
    RunHostWork(player, [&] { KeepHostText(answer, player.shell().InputBox(caption, prompt, defaultText)); });
    player.host().ResumeClock(held);
    if (!answer.data) {
        lua_pushstring(L, defaultText);
        return 1;
    }
    return PushHostText(L, answer);
}

}  // namespace korvel::api
