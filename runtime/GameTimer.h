#pragma once
// The game's periodic tick, run by the window.
#include "runtime/Shell.h"

namespace korvel {

class GameTimer {
public:
    explicit GameTimer(Shell& shell) : shell_(shell) {}
    void Start(int intervalMs) {
        shell_.StartTimer(intervalMs);
        running_ = true;
    }
    void Stop() {
        shell_.StopTimer();
        running_ = false;
    }
    bool running() const { return running_; }

private:
    Shell& shell_;
    bool running_ = false;
};

}  // namespace korvel
