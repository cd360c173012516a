// include, proc, showimages, input, main.process: the library functions that reach
// the quest, the page and the window.
#include <string>
#include <string_view>

#include "luabind/LuaUtils.h"
#include "page/PageControl.h"
#include "runtime/Api.h"
#include "runtime/HostFunction.h"
#include "runtime/LocationRunner.h"
#include "runtime/Paths.h"

namespace korvel::api {
namespace {

// An unreadable file adds nothing and leaves the quest text as it was; the quest
// text is then the current quest file's again, as after a successful include.
void IncludeFile(Player& player, std::string_view name) {
    const std::string file(name);
    QuestText included = player.questText;
    included.Load(file);
    for (std::size_t i = 0; i < included.size(); ++i) {
        const std::string_view trimmed = TrimLine(included[i]);
        if (!trimmed.empty() && trimmed[0] == ':')
            player.labels.add(Position{std::string(trimmed), file, static_cast<int>(i)});
    }
    player.questText = included;
    if (!player.questPath.empty()) player.questText.Load(player.questPath);
}

// The entry is copied: the location may include files or load quests meanwhile.
void RunProc(Player& player, std::string_view name) {
    const int index = player.labels.FindLabelIndex(name);
    if (index < 0) return;
    const Position entry = player.labels[static_cast<std::size_t>(index)];
    player.questText.Load(entry.file);
    player.RunLocation(entry.line);
    if (entry.file != player.questPath) player.questText.Load(player.questPath);
}

}  // namespace

int Include(lua_State* L) {
    std::size_t size = 0;
    const char* name = PushArgumentText(L, 1, lua_gettop(L), &size);
    Player& player = Player::From(L);
    RunHostWork(player, [&] { IncludeFile(player, std::string_view(name, size)); });
    return 0;
}

int Proc(lua_State* L) {
    std::size_t size = 0;
    const char* name = PushArgumentText(L, 1, lua_gettop(L), &size);
    Player& player = Player::From(L);
    if (player.locationDepth >= kMaxLocationDepth) lua::RaiseError(L, kTooDeepMessage);
    RunHostWork(player, [&] { RunProc(player, std::string_view(name, size)); });
    return 0;
}

int ShowImages(lua_State* L) {
    Player& player = Player::From(L);
    RunHostWork(player, [&] { FixImageSources(player.page, FolderPart(player.questPath)); });
    return 0;
}

// Cancel gives the default text; the answer reaches Lua through the Player, so no
// C++ string lives on this frame while it is pushed.
int Input(lua_State* L) {
    const char* caption = ArgumentAt(L, 1);
    const char* prompt = ArgumentAt(L, 2);
    const char* defaultText = ArgumentAt(L, 3);
    Player& player = Player::From(L);
    player.hostText = defaultText;
    RunHostWork(player, [&] { player.hostText = player.shell.InputBox(caption, prompt, defaultText); });
    lua_pushlstring(L, player.hostText.data(), player.hostText.size());
    return 1;
}

int MainProcess(lua_State* L) {
    Player& player = Player::From(L);
    RunHostWork(player, [&] { player.shell.ProcessEvents(); });
    return 0;
}

}  // namespace korvel::api
