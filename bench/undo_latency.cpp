// From a real Ctrl+Z to the painted frame that shows the move before, after 1,000 moves of
// the reference quest (200 links a move, each on a page of its own): the quest loaded
// again, 999 moves replayed unseen, the page shown once. Ctrl+Y gives the move back
// between the rounds. With "growing", every move adds its row to one page that keeps
// them all (200,000 links after 1,000 moves), which the view then takes whole.
// Usage (under a display): undo_latency [ROUNDS] [MOVES] [growing]
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/gui/TForm1.h"
#include "bench/FrameClock.h"
#include "bench/HarnessProgram.h"
#include "bench/LinkRowQuest.h"
#include "bench/Median.h"
#include "page/view/PageView.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/ViewFrame.h"

using namespace korvel;
using namespace korvel::test;


int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 1000;
    const bool growing = argc > 3 && std::string(argv[3]) == "growing";
    EnsureApplication();
    bench::HarnessProgram program("links.pua", growing ? bench::kLinkRowQuest : bench::kLinkPageQuest);
    TForm1 form(program.Dir());
    form.resize(1200, 900);
    form.FormCreate({"undo_latency", program.Quest()});
    form.StopTimer();  // no ticks between the moves
    form.ShowCentred();
    WaitShown(*form.view());
    for (int i = 0; i < moves; ++i) form.game().FollowLink("loc");
    form.view()->notifyWhenShown();
    WaitShown(*form.view(), 60000);
    form.activateWindow();
    WaitUntil([&] { return form.isActiveWindow(); }, 3000);
    // From the press of Z with Ctrl held (its shortcut's event) to the page painted.
    bench::FrameClock clock(form, [](QObject* receiver, QEvent* event) {
        if (!receiver->isWindowType() || event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier;
    });
    for (int i = 0; i < rounds; ++i) {
        const std::size_t before = clock.samples->size();
        Xdotool({"key", "--clearmodifiers", "ctrl+z"});
        if (!WaitUntil([&] { return clock.samples->size() > before; }, 30000)) {
            std::fprintf(stderr, "undo %d: no new frame\n", i + 1);
            return 1;
        }
        Pump(100);
        Xdotool({"key", "--clearmodifiers", "ctrl+y"});
        Pump(1500);
    }
    const double undo = bench::Median(*clock.samples);
    std::printf("Ctrl+Z to the move before painted, after %d moves of %d links%s: median %.1f ms over %d undos "
                "(target <= 150 ms)\n",
                moves, bench::kLinksPerMove, growing ? " on one growing page" : "", undo, rounds);
    return 0;
}
