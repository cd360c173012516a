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
#include "runtime/SandboxedRead.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"

namespace korvel::api {
namespace {

// The entry is copied: the location may include files or load quests meanwhile.
// False, having run nothing, when the label's file is one the sandbox refuses.
bool RunProc(Player& player, std::string_view name) {
    Quest& quest = player.quest();
    const int index = quest.labels().FindLabelIndex(name);
    if (index < 0) return true;
    const Position entry = quest.labels()[static_cast<std::size_t>(index)];
    if (player.sandboxed() && entry.file != quest.path()) {
        const SandboxedRead read(player, entry.file);
        if (read.refused()) return false;
        quest.LoadText(entry.file, &read.file());
    } else {
        quest.LoadText(entry.file);
    }
    player.RunLocation(entry.line);
    if (entry.file != quest.path()) quest.LoadText(quest.path());
    return true;
}

}  // namespace

int Include(lua_State* L) {
    std::size_t size = 0;
    const char* name = PushArgumentText(L, 1, lua_gettop(L), &size);
    Player& player = PlayerOf(L);
    bool refused = false;
    RunHostWork(player, [&] {
        const std::string file(name, size);
        if (!player.sandboxed()) return player.quest().Include(file);
        const SandboxedRead read(player, file);
        refused = read.refused();
        if (!refused) player.quest().Include(file, &read.file());
    });
    if (refused) RefuseOutside(L, "include", name);
    return 0;
}

int Proc(lua_State* L) {
    std::size_t size = 0;
    const char* name = PushArgumentText(L, 1, lua_gettop(L), &size);
    Player& player = PlayerOf(L);
    if (player.locationDepth() >= kMaxLocationDepth) lua::RaiseError(L, kTooDeepMessage);
    bool refused = false;
    RunHostWork(player, [&] { refused = !RunProc(player, std::string_view(name, size)); });
    if (refused) RefuseOutside(L, "proc", name);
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
    RunHostWork(player, [&] { KeepHostText(answer, player.shell().InputBox(caption, prompt, defaultText)); });
    player.host().RestartClock();  // the player's time at the box is not the chunk's
    if (!answer.data) {
        lua_pushstring(L, defaultText);
        return 1;
    }
    return PushHostText(L, answer);
}

}  // namespace korvel::api
