// Quest text through loading, the label table and the location runner: the input is a
// quest file (one that starts with "#" is played as a script, as any file not named
// .pua is); after the load its first links are followed and the timer ticks.
// KORVEL_FUZZ_SHOW=1 prints the page and the error boxes at the end of each input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzPlayer.h"
#include "input/LinkDispatch.h"
#include "page/PageDocument.h"
#include "runtime/Quest.h"

using korvel::fuzz::FuzzPlayer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzPlayer fuzz;
    korvel::Player& player = fuzz.player();
    const bool script = size > 0 && data[0] == '#';
    const std::string path = fuzz.Write(script ? "game.txt" : "quest.pua",
                                        std::string_view(reinterpret_cast<const char*>(data), size));
    player.LoadQuestFile(path);

    const korvel::TPositions& labels = player.quest().labels();
    for (std::size_t i = 0; i < labels.size() && i < 8; ++i)
        labels.FindLabelIndex(labels[i].label.substr(labels[i].label.empty() ? 0 : 1));
    for (int move = 0; move < 3 && player.page().linkCount() > 0; ++move) {
        const std::size_t link = static_cast<std::size_t>(move) % player.page().linkCount();
        korvel::WebBrowser10BeforeNavigate2(player, player.page().linkHref(link));
    }
    player.Tick();
    static const bool show = std::getenv("KORVEL_FUZZ_SHOW") != nullptr;
    if (show) {
        std::printf("--- page\n%s\n", player.page().stream().c_str());
        for (const std::string& error : fuzz.shell().errors) std::printf("--- error box\n%s\n", error.c_str());
    }
    return 0;
}
