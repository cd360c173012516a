// What the application-wide hook costs the host: 10,000 mouse moves without the
// right button delivered to the window (over the page, then over the command line),
// with the hook installed and without it, interleaved, beside a control run with the
// hook in both halves that shows the measurement's own spread; and the hook's own time
// for the same moves, asked as often as a delivery asks the application's filters.
// Usage (under a display): hook_cost [BATCHES]
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/gui/AppMessage.h"
#include "app/gui/TForm1.h"
#include "bench/HarnessProgram.h"
#include "bench/Median.h"
#include "page/view/PageView.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/ViewFrame.h"

using namespace korvel;
using namespace korvel::test;
using korvel::bench::Median;

namespace {

constexpr int kMoves = 10000;

const char kQuest[] =
    ":start\r\n"
    "for i = 1, 200 do btn(\"start\", \"x\" .. i .. \" \") end\r\n"
    "pln(\"\")\r\n"
    "endl\r\n";

// The GUI thread's processor time in ms: the host's own time, whatever else the
// machine runs meanwhile.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// count moves to and fro inside widget, delivered as the display's events are: to
// the window. Returns the host's time for them in ms.
double DeliverMoves(QWindow* window, QWidget& over, int count) {
    const QPoint base = over.mapTo(over.window(), over.rect().center());
    const double start = ThreadMs();
    for (int i = 0; i < count; ++i) {
        const QPointF local(base.x() + (i % 20) - 10, base.y() + (i % 7) - 3);
        QMouseEvent move(QEvent::MouseMove, local, window->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
    }
    return ThreadMs() - start;
}

// kMoves moves with the hook and kMoves without, in interleaved chunks whose order
// alternates, so that drift (the page's process catching up) weighs on both alike.
// control: the hook stays installed in both halves, which shows the measurement's own
// spread.
std::pair<double, double> MeasureBoth(QWindow* window, QWidget& over, AppMessage* hook, bool control) {
    constexpr int kChunk = 100;
    double with = 0, without = 0;
    for (int round = 0; round < kMoves / kChunk; ++round) {
        for (int half = 0; half < 2; ++half) {
            const bool installed = control || (half == 0) == (round % 2 == 0);
            if (!installed) qApp->removeEventFilter(hook);
            ((half == 0) == (round % 2 == 0) ? with : without) += DeliverMoves(window, over, kChunk);
            if (!installed) qApp->installEventFilter(hook);
        }
        if (round % 5 == 4) Pump(5);
    }
    return {with, without};
}

// How often an application filter is asked during one delivered move.
struct CallCounter : QObject {
    long calls = 0;
    bool eventFilter(QObject*, QEvent*) override {
        ++calls;
        return false;
    }
};

double FilterCallsPerMove(QWindow* window, QWidget& over) {
    CallCounter counter;
    qApp->installEventFilter(&counter);
    DeliverMoves(window, over, 1000);
    qApp->removeEventFilter(&counter);
    return counter.calls / 1000.0;
}

// The hook's own time for kMoves moves, asked as often as a delivered move asks the
// application's filters: once with the window, the other times with widgets.
double CallHook(AppMessage& hook, QWindow* window, QWidget& widget, double callsPerMove) {
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    const int widgetCalls = std::max(0, static_cast<int>(callsPerMove + 0.5) - 1);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kMoves; ++i) {
        hook.eventFilter(window, &move);
        for (int j = 0; j < widgetCalls; ++j) hook.eventFilter(&widget, &move);
    }
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int batches = argc > 1 ? std::atoi(argv[1]) : 41;
    EnsureApplication();
    bench::HarnessProgram program("moves.pua", kQuest);
    TForm1 form(program.Dir());
    form.FormCreate({"hook_cost", program.Quest()});
    form.StopTimer();
    form.ShowCentred();
    WaitShown(*form.view());
    AppMessage* hook = nullptr;
    for (QObject* child : form.children())
        if ((hook = dynamic_cast<AppMessage*>(child))) break;
    if (!hook) {
        std::fprintf(stderr, "the window has no hook\n");
        return 1;
    }
    QWindow* window = form.windowHandle();
    auto* commandLine = form.findChild<QComboBox*>("RzComboBox1");

    bool ok = true;
    for (auto [name, over] : {std::pair<const char*, QWidget*>{"page", form.view()}, {"command line", commandLine}}) {
        std::vector<double> with, without, extras, spread;
        for (int b = 0; b < batches; ++b) {
            auto [w, wo] = MeasureBoth(window, *over, hook, false);
            with.push_back(w);
            without.push_back(wo);
            extras.push_back(w - wo);
            auto [a, a2] = MeasureBoth(window, *over, hook, true);
            spread.push_back(a - a2);
            Pump(100);
        }
        const double calls = FilterCallsPerMove(window, *over);
        std::vector<double> direct;
        for (int b = 0; b < batches; ++b) direct.push_back(CallHook(*hook, window, *over, calls));
        const double own = Median(direct);
        std::printf("%d moves over the %s: %.2f ms with the hook, %.2f ms without (medians of %d); "
                    "paired difference %+.3f ms (target < 1 ms), the same with the hook in both %+.3f ms\n",
                    kMoves, name, Median(with), Median(without), batches, Median(extras), Median(spread));
        std::printf("  the hook's own time at %.1f calls per move: %.3f ms (target < 1 ms)\n", calls, own);
        ok = ok && Median(extras) < 1.0 && own < 1.0;
    }
    return ok ? 0 : 1;
}
