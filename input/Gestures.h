#pragma once
// Right-button strokes reduced to direction letters ("U", "D", "L", "R") for the
// quest's mouse hook. Positions are screen coordinates, read from the cursor by the
// front end.
#include <string>

namespace korvel {

class Player;

struct ScreenPoint {
    int x = 0, y = 0;
};

class GestureTracker {
public:
    static constexpr int kStep = 30;  // pixels along either axis that make a step

    bool active() const { return active_; }
    const std::string& trail() const { return trail_; }

    void GestureStart(ScreenPoint cursor);
    void GestureMove(ScreenPoint cursor);
    // The stroke ends: its letters, joined; the tracker is idle with an empty trail
    // afterwards.
    std::string TakeTrail();

private:
    void AddGestureStep(char letter);

    bool active_ = false;
    ScreenPoint anchor_;
    std::string trail_;
};

// The right button's release, with or without a press or a move before it:
// mouse_event and "proc(onmouse)".
void GestureEnd(Player& player, GestureTracker& tracker);

}  // namespace korvel
