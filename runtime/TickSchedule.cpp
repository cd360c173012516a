#include "runtime/TickSchedule.h"

#include <algorithm>

namespace korvel {

void TickSchedule::Start(Ms now, int intervalMs) {
    running_ = true;
    ticking_ = false;  // a tick that starts the game again ends in the new one's schedule
    interval_ = intervalMs;
    due_ = now + interval_;
}

void TickSchedule::Stop() {
    running_ = false;
    ticking_ = false;
}

void TickSchedule::InputArrived(Ms now) { inputUntil_ = std::max(inputUntil_, now + kInputGraceMs); }

// Input holds a tick back by one interval at most, so that a stream of keys (one held
// down) does not stop the game's clock.
TickSchedule::Ms TickSchedule::DueAt(bool inputWaiting) const {
    const Ms latest = due_ + interval_;
    if (inputWaiting) return latest;
    return std::min(latest, std::max(due_, inputUntil_));
}

TickSchedule::Ms TickSchedule::Delay(Ms now, bool inputWaiting) const {
    if (!running_ || ticking_) return -1;
    return std::max<Ms>(0, DueAt(inputWaiting) - now);
}

bool TickSchedule::Take(Ms now, bool inputWaiting) {
    if (!running_ || ticking_ || now < DueAt(inputWaiting)) return false;
    ticking_ = true;
    startedAt_ = now;
    return true;
}

// The next tick is due an interval after this one began; when this one took longer,
// it is due as soon as the input that came meanwhile is in, and the ticks it overran
// are gone.
void TickSchedule::Ran(Ms now) {
    if (!ticking_) return;  // stopped or started again meanwhile
    ticking_ = false;
    due_ = std::max(startedAt_ + interval_, now + kAfterTickMs);
}

}  // namespace korvel
