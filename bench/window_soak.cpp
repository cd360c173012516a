// Long play in the real window: MOVES moves (default 2,000) through the link dispatch,
// the view brought up to date after each, on a quest that clears its page at every move
// ("clear") or never does ("keep"). Prints the resident memory of the player and of the
// web engine's processes after the first tenth of the moves and at the end.
// Usage (under a display): window_soak clear|keep [MOVES]
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "app/gui/TForm1.h"
#include "bench/HarnessProgram.h"
#include "input/LinkDispatch.h"
#include "page/PageDocument.h"
#include "page/view/PageView.h"
#include "runtime/Player.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/ViewFrame.h"

using namespace korvel;
using namespace korvel::test;

namespace {

long ResidentKbOf(int pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0, pages = 0;
    statm >> size >> pages;
    return pages * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident kB of this process and of every process below it (the engine's helpers).
long ResidentKbOfTree() {
    std::map<int, int> parents;
    std::map<int, long> resident;
    DIR* proc = opendir("/proc");
    if (!proc) return -1;
    const long pageKb = sysconf(_SC_PAGESIZE) / 1024;
    while (dirent* entry = readdir(proc)) {
        const int pid = std::atoi(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        parents[pid] = ppid;
        std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
        long size = 0, pages = 0;
        statm >> size >> pages;
        resident[pid] = pages * pageKb;
    }
    closedir(proc);
    long total = 0;
    for (const auto& [pid, kb] : resident) {
        for (int p = pid; p > 1; p = parents.count(p) ? parents[p] : 0) {
            if (p == getpid()) {
                total += kb;
                break;
            }
        }
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const bool clearing = argc > 1 && std::strcmp(argv[1], "clear") == 0;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 2000;
    const std::string quest = std::string(":room\r\n") + (clearing ? "cls()\r\n" : "") +
                              "p('The corridor goes on, lit by a lamp. ')\r\nbtn('room', 'go on')\r\nendl\r\n";
    EnsureApplication();
    bench::HarnessProgram program("soak.pua", quest.c_str());
    TForm1 form(program.Dir());
    form.FormCreate({"window_soak", program.Quest()});
    form.StopTimer();
    form.ShowCentred();
    WaitShown(*form.view());
    long first = 0, firstOwn = 0;
    for (int i = 1; i <= moves; ++i) {
        WebBrowser10BeforeNavigate2(form.player(), "room");
        form.view()->flush();
        WaitShown(*form.view());
        if (i == moves / 10) {
            first = ResidentKbOfTree();
            firstOwn = ResidentKbOf(getpid());
        }
    }
    // With --js-flags=--expose-gc given to the engine, its script heap is collected
    // before the last figure, which tells garbage from what the page holds.
    InFrame(*form.view(), "if (typeof gc === 'function') { gc(); gc(); } return 1;");
    Pump(500);
    const long last = ResidentKbOfTree();
    const long lastOwn = ResidentKbOf(getpid());
    std::printf("%s: %d moves in the window; page %zu bytes; resident (player and engine) after %d moves"
                " %ld kB, at the end %ld kB (%+.1f%%, %.0f bytes a move)\n",
                clearing ? "clearing" : "never clearing", moves, form.player().page().stream().size(),
                moves / 10, first, last, 100.0 * (last - first) / first,
                (last - first) * 1024.0 / (moves - moves / 10));
    std::printf("  of which the player's own process %ld kB -> %ld kB, the engine's helpers %ld kB -> %ld kB\n",
                firstOwn, lastOwn, first - firstOwn, last - lastOwn);
    return 0;
}
