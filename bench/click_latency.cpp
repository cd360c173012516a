// From a real mouse click on a link to the painted frame of the new location, on a
// page of 200 links per move, before and after 1,000 moves without cls.
// Usage (under a display): click_latency [CLICKS] [MOVES]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/gui/TForm1.h"
#include "bench/FrameClock.h"
#include "bench/HarnessProgram.h"
#include "bench/Median.h"
#include "input/LinkDispatch.h"
#include "page/PageDocument.h"
#include "page/view/PageView.h"
#include "runtime/Player.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/ViewFrame.h"

using namespace korvel;
using namespace korvel::test;
using korvel::bench::Median;

namespace {

const char kQuest[] =
    ":loc\r\n"
    "for i = 1, 200 do btn(\"loc\", \"x\" .. i .. \" \") end\r\n"
    "pln(\"\")\r\n"
    "endl\r\n";


double MeasureClicks(TForm1& form, bench::FrameClock& clock, int clicks) {
    clock.samples->clear();
    for (int i = 0; i < clicks; ++i) {
        std::size_t before = clock.samples->size();
        ClickAt(LastLinkCentre(*form.view()));
        if (!WaitUntil([&] { return clock.samples->size() > before; }, 5000)) {
            std::fprintf(stderr, "click %d: no new frame\n", i + 1);
            return -1;
        }
        Pump(30);
    }
    return Median(*clock.samples);
}

// The moves in between go through the same dispatch; the view catches up every ten.
void MoveWithoutClicks(TForm1& form, int moves) {
    QElapsedTimer clock;
    double dispatchMs = 0, viewMs = 0;
    for (int i = 0; i < moves; ++i) {
        clock.start();
        WebBrowser10BeforeNavigate2(form.player(), "loc");
        dispatchMs += clock.nsecsElapsed() / 1e6;
        if (i % 10 == 9) {
            clock.start();
            form.view()->flush();
            WaitShown(*form.view());
            viewMs += clock.nsecsElapsed() / 1e6;
        }
        if (i % 100 == 99) {
            std::printf("  %4d moves: dispatch %.2f ms per move, view %.1f ms per ten\n", i + 1,
                        dispatchMs / 100, viewMs / 10);
            std::fflush(stdout);
            dispatchMs = viewMs = 0;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int clicks = argc > 1 ? std::atoi(argv[1]) : 30;
    int moves = argc > 2 ? std::atoi(argv[2]) : 1000;
    EnsureApplication();
    bench::HarnessProgram program("links.pua", kQuest);
    TForm1 form(program.Dir());
    form.resize(1200, 900);
    form.FormCreate({"click_latency", program.Quest()});
    form.StopTimer();  // no ticks between the clicks
    form.ShowCentred();
    WaitShown(*form.view());
    // From the mouse release Qt receives to the location it led to painted.
    bench::FrameClock clock(form, [](QObject*, QEvent* event) { return event->type() == QEvent::MouseButtonRelease; });

    double fresh = MeasureClicks(form, clock, clicks);
    std::printf("fresh page: median %.1f ms\n", fresh);
    std::fflush(stdout);
    MoveWithoutClicks(form, moves);
    std::printf("page after %d more moves: %zu elements, %zu live links\n", moves,
                form.player().page().elementCount(), form.player().page().linkCount());
    double later = MeasureClicks(form, clock, clicks);
    std::printf("click to new location shown (200 links): median %.1f ms over %d clicks (target < 50 ms)\n",
                fresh, clicks);
    std::printf("after %d moves without cls: median %.1f ms, %.2f x (target <= 1.5 x after 1,000)\n",
                moves, later, later / fresh);
    return fresh > 0 && later > 0 && fresh < 50 && later <= 1.5 * fresh ? 0 : 1;
}
