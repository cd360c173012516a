// From a real Ctrl+Z to the painted frame that shows the move before, after 1,000 moves of
// the reference quest (200 links a move): the quest loaded again, 999 moves replayed
// unseen, the page shown once. Ctrl+Y gives the move back between the rounds.
// Usage (under a display): undo_latency [ROUNDS] [MOVES]
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/game/Game.h"
#include "app/gui/TForm1.h"
#include "bench/HarnessProgram.h"
#include "bench/LinkRowQuest.h"
#include "bench/Median.h"
#include "page/view/PageView.h"
#include "tests/support/window/Application.h"
#include "tests/support/window/RealInput.h"
#include "tests/support/window/ViewFrame.h"

using namespace korvel;
using namespace korvel::test;

namespace {

// Times from the press of Z with Ctrl held to the view's report that the page is painted.
class UndoClock : public QObject {
public:
    explicit UndoClock(TForm1& form) : form_(form) {
        qApp->installEventFilter(this);
        connect(&form, &TForm1::eventHandled, this, [this] {
            if (!started_ || armed_) return;
            armed_ = true;
            form_.view()->notifyWhenShown();
        });
        connect(form.view(), &PageView::shown, this, [this] {
            if (!armed_) return;
            armed_ = started_ = false;
            samples.push_back(clock_.nsecsElapsed() / 1e6);
        });
    }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (started_ || !receiver->isWindowType() || event->type() != QEvent::ShortcutOverride) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Z && key->modifiers() == Qt::ControlModifier) {
            started_ = true;
            clock_.start();
        }
        return false;
    }
    std::vector<double> samples;

private:
    TForm1& form_;
    QElapsedTimer clock_;
    bool started_ = false, armed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int moves = argc > 2 ? std::atoi(argv[2]) : 1000;
    EnsureApplication();
    bench::HarnessProgram program("links.pua", bench::kLinkRowQuest);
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
    UndoClock clock(form);
    for (int i = 0; i < rounds; ++i) {
        const std::size_t before = clock.samples.size();
        Xdotool({"key", "--clearmodifiers", "ctrl+z"});
        if (!WaitUntil([&] { return clock.samples.size() > before; }, 30000)) {
            std::fprintf(stderr, "undo %d: no new frame\n", i + 1);
            return 1;
        }
        Pump(100);
        Xdotool({"key", "--clearmodifiers", "ctrl+y"});
        Pump(1500);
    }
    const double undo = bench::Median(clock.samples);
    std::printf("Ctrl+Z to the move before painted, after %d moves of %d links: median %.1f ms over %d undos "
                "(target <= 150 ms)\n",
                moves, bench::kLinksPerMove, undo, rounds);
    return 0;
}
