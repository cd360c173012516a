// Link URLs through the dispatch's rewriting: each input line is an href as the page
// reports it, followed on a small quest of locations (a ":" link runs its code).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzPlayer.h"
#include "input/LinkDispatch.h"

namespace {

// Locations in Latin and Cyrillic, a link of each kind, and a menu page.
const char kQuest[] =
    "btn(\"room\", \"Room\") act(\"pln('acted')\", \"Act\")\r\nendl\r\n"
    ":room\r\npln(\"in the room\") btn(\"\\xEA\\xEE\\xEC\\xED\\xE0\\xF2\\xE0\", \"Next\")\r\nendl\r\n"
    ":\xEA\xEE\xEC\xED\xE0\xF2\xE0\r\npln(current_loc .. previous_loc)\r\nendl\r\n"
    ":common\r\nendl\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    korvel::fuzz::FuzzPlayer fuzz;
    korvel::Player& player = fuzz.player();
    player.LoadQuestFile(fuzz.Write("quest.pua", kQuest));
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < 4 && !input.empty(); ++i)
        korvel::WebBrowser10BeforeNavigate2(player, std::string(korvel::fuzz::TakePiece(input, '\n')));
    return 0;
}
