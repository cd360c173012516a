// Long play without a window: 10,000 moves and 100,000 timer ticks through the same
// calls korvel-cli makes, on a quest that clears its page at every move and on one that
// never does. Prints resident memory after the first 1,000 moves and at the end: the
// clearing quest must stay within 10% of it, the other grow by no more than its page's
// own text (the stream and its index).
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/cli/CliShell.h"
#include "app/core/Startup.h"
#include "input/LinkDispatch.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"

namespace {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Soak(const char* name, const std::string& move) {
    char folder[] = "/tmp/korvel-soak-XXXXXX";
    if (!mkdtemp(folder)) return;
    const std::string quest = std::string(folder) + "/soak.pua";
    std::ofstream(quest) << ":start\nmoves = 0 ticks = 0\nbtn('room', 'go')\nendl\n"
                            ":room\nmoves = moves + 1\n" << move
                         << "p('Move ', moves, ': the corridor goes on, lit by a lamp. ')\n"
                            "btn('room', 'go on')\nendl\n:on_timer\nticks = ticks + 1\nt = {ticks, tostring(ticks)}\nendl\n";
    korvel::cli::CliShell shell;
    korvel::Player player(shell, KORVEL_BINARY_DIR "/app/", "silent");
    korvel::FormCreate(player, {KORVEL_BINARY_DIR "/app/korvel-cli", quest});
    long afterFirst = 0;
    std::size_t pageAfterFirst = 0;
    for (int i = 1; i <= 10000; ++i) {
        korvel::WebBrowser10BeforeNavigate2(player, "room");
        player.page().takeOps();
        for (int t = 0; t < 10; ++t) player.Tick();
        if (i == 1000) {
            afterFirst = ResidentKb();
            pageAfterFirst = player.page().stream().size();
        }
    }
    const long atEnd = ResidentKb();
    const double pageGrowth = double(player.page().stream().size() - pageAfterFirst);
    std::printf("%-14s %s moves, %s ticks: resident after 1,000 moves %ld kB, at the end %ld kB (%+.1f%%);"
                " the last 9,000 moves added %.0f bytes each, the page's text %.0f bytes each\n",
                name, player.host().GetGlobalText("moves").c_str(), player.host().GetGlobalText("ticks").c_str(),
                afterFirst, atEnd, 100.0 * (atEnd - afterFirst) / afterFirst, (atEnd - afterFirst) * 1024.0 / 9000,
                pageGrowth / 9000);
    std::string command = "rm -rf " + std::string(folder);
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "soak: %s stays\n", folder);
}

}  // namespace

int main() {
    Soak("clearing", "cls()\n");
    Soak("never clearing", "");
    return 0;
}
