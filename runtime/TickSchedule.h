#pragma once
// When the game's periodic tick runs. A tick comes an interval after the last one
// began, but input comes first: a tick falls due only when no input is still on its
// way, and one whose work outlasts the interval leaves one tick waiting, never a
// queue of them. The window runs the ticks on a clock of its own and asks here.
#include <cstdint>

namespace korvel {

class TickSchedule {
public:
    using Ms = std::int64_t;  // a steady clock, in milliseconds
    // After input reaches the window, the time its handling may still take where the
    // window cannot follow it (the page answers a click or a key from another process).
    static constexpr Ms kInputGraceMs = 200;
    // The least time between one tick's end and the next: the window takes in the
    // input that came during the tick before the next can fall due.
    static constexpr Ms kAfterTickMs = 20;

    // Ticks every intervalMs from now on (the first one interval from now).
    void Start(Ms now, int intervalMs);
    void Stop();
    bool running() const { return running_; }
    bool ticking() const { return ticking_; }

    // Input reached the window at now.
    void InputArrived(Ms now);
    // How long from now until the next tick may run; -1 while stopped or during a tick.
    // inputWaiting: input the window knows to be on its way (a key whose report the
    // page owes).
    Ms Delay(Ms now, bool inputWaiting) const;
    // The window's clock ran out: whether the tick runs now. One that runs ends with
    // Ran at the time it ends.
    bool Take(Ms now, bool inputWaiting);
    void Ran(Ms now);

private:
    Ms DueAt(bool inputWaiting) const;

    bool running_ = false;
    bool ticking_ = false;
    Ms interval_ = 0;
    Ms due_ = 0;
    Ms inputUntil_ = 0;
    Ms startedAt_ = 0;
};

}  // namespace korvel
