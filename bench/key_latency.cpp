// From a real key release in the page to the painted frame that shows what the
// quest's key hook wrote, beside a real click on a link of the same page; clicks and
// keys take turns, so both see the page at the same size. The key hook writes what
// the click's location writes (200 links). Then the same keys in the command line.
// Usage (under a display): key_latency [ROUNDS]
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/gui/TForm1.h"
#include "bench/FrameClock.h"
#include "bench/HarnessProgram.h"
#include "bench/Median.h"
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
    "endl\r\n"
    ":presskey\r\n"
    "for i = 1, 200 do btn(\"loc\", \"k\" .. i .. \" \") end\r\n"
    "pln(\"key \" .. string.byte(previous_key))\r\n"
    "endl\r\n";


bool WaitSample(const std::vector<double>& samples, std::size_t before, const char* what, int round) {
    if (WaitUntil([&] { return samples.size() > before; }, 5000)) return true;
    std::fprintf(stderr, "%s %d: no new frame\n", what, round);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
    EnsureApplication();
    bench::HarnessProgram program("keys.pua", kQuest);
    TForm1 form(program.Dir());
    form.resize(1200, 900);
    form.FormCreate({"key_latency", program.Quest()});
    form.StopTimer();  // no ticks between the events
    form.ShowCentred();
    WaitShown(*form.view());
    form.activateWindow();
    WaitUntil([&] { return form.isActiveWindow(); }, 3000);
    // From the release Qt receives (a mouse button's or a key's) to what it wrote painted.
    bench::FrameClock clock(form, [](QObject* receiver, QEvent* event) {
        return receiver->isWindowType() &&
               (event->type() == QEvent::MouseButtonRelease ||
                (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()));
    });

    std::vector<double> clicks, keys;
    for (int i = 0; i < rounds; ++i) {
        clock.samples = &clicks;
        std::size_t before = clicks.size();
        ClickAt(LastLinkCentre(*form.view()));  // the click also gives the page the focus
        if (!WaitSample(clicks, before, "click", i + 1)) return 1;
        Pump(30);
        clock.samples = &keys;
        before = keys.size();
        Xdotool({"key", "a"});
        if (!WaitSample(keys, before, "key", i + 1)) return 1;
        Pump(30);
    }
    // The same keys typed in the command line, which the hook runs without the page.
    std::vector<double> lineKeys;
    clock.samples = &lineKeys;
    form.findChild<QComboBox*>("RzComboBox1")->setFocus();
    for (int i = 0; i < rounds; ++i) {
        std::size_t before = lineKeys.size();
        Xdotool({"key", "a"});
        if (!WaitSample(lineKeys, before, "key in the command line", i + 1)) return 1;
        Pump(30);
    }
    const double click = Median(clicks), key = Median(keys);
    std::printf("page of %zu elements at the end\n", form.player().page().elementCount());
    std::printf("click to new location shown: median %.1f ms over %d clicks\n", click, rounds);
    std::printf("key release in the page to the key hook's output shown: median %.1f ms over %d keys, "
                "%.2f x the click (targets < 50 ms, <= 1.2 x)\n",
                key, rounds, key / click);
    std::printf("key release in the command line, same page: median %.1f ms\n", Median(lineKeys));
    return key > 0 && key < 50 && key <= 1.2 * click ? 0 : 1;
}
