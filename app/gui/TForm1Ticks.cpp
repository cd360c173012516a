// The game's ticks run on a single-shot clock that is armed again after each tick and
// each input: a tick never waits behind another, and input that came first is handled
// first (runtime/TickSchedule decides when).
#include "app/gui/PageKeyReleases.h"
#include "app/gui/TForm1.h"

namespace korvel {

TickSchedule::Ms TForm1::Now() const { return clock_.elapsed(); }

// A key released in the page is handled when the page's report of it comes.
bool TForm1::InputOnItsWay() const { return pageKeys_ && pageKeys_->waiting() > 0; }

void TForm1::StartTimer(int intervalMs) {
    ticks_.Start(Now(), intervalMs);
    ArmTick();
}

void TForm1::StopTimer() {
    ticks_.Stop();
    timer_.stop();
}

void TForm1::InputArrived() {
    ticks_.InputArrived(Now());
    ArmTick();
}

void TForm1::ArmTick() {
    const TickSchedule::Ms delay = ticks_.Delay(Now(), InputOnItsWay());
    if (delay < 0)
        timer_.stop();  // stopped, or armed again when the running tick ends
    else
        timer_.start(static_cast<int>(delay));
}

void TForm1::TimerFired() {
    if (!ticks_.Take(Now(), InputOnItsWay())) {
        ArmTick();
        return;
    }
    Play([this] { game_->Tick(); });
    ticks_.Ran(Now());
    ArmTick();
}

}  // namespace korvel
