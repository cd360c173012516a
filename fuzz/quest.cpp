// Quest text through loading, the label table and the location runner: the input is a
// quest file; after the load its first links are followed and the timer ticks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzPlayer.h"
#include "input/LinkDispatch.h"

using korvel::fuzz::FuzzPlayer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzPlayer fuzz;
    korvel::Player& player = fuzz.player();
    const std::string path =
        fuzz.Write("quest.pua", std::string_view(reinterpret_cast<const char*>(data), size));
    player.LoadQuestFile(path);

    const korvel::TPositions& labels = player.quest().labels();
    for (std::size_t i = 0; i < labels.size() && i < 8; ++i)
        labels.FindLabelIndex(labels[i].label.substr(labels[i].label.empty() ? 0 : 1));
    for (int move = 0; move < 3 && player.page().linkCount() > 0; ++move) {
        const std::size_t link = static_cast<std::size_t>(move) % player.page().linkCount();
        korvel::WebBrowser10BeforeNavigate2(player, player.page().linkHref(link));
    }
    player.Tick();
    return 0;
}
