// A save file through the save module's loader: run by save.load in a game, then
// opened as the player opens a save (its header names the quest to load first), then
// the game that results saved again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzPlayer.h"

namespace {

const char kQuest[] =
    "gold = 1 bag = { \"lamp\", n = 2 }\r\nbtn(\"room\", \"Room\")\r\nendl\r\n"
    ":room\r\npln(\"in the room\")\r\nendl\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvel::fuzz::FuzzPlayer fuzz;
    korvel::Player& player = fuzz.player();
    player.LoadQuestFile(fuzz.Write("quest.pua", kQuest));
    const std::string save =
        fuzz.Write("game.sav", std::string_view(reinterpret_cast<const char*>(data), size));
    player.RunHook("save.load('game')");
    player.LoadQuestFile(save);
    player.RunHook("save.save('again')");
    return 0;
}
