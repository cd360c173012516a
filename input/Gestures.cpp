#include "input/Gestures.h"

#include <cstdlib>

#include "runtime/Player.h"
#include "runtime/QuestHooks.h"
#include "runtime/ScriptHost.h"

namespace korvel {

void GestureTracker::GestureStart(ScreenPoint cursor) {
    active_ = true;
    anchor_ = cursor;
}

void GestureTracker::GestureMove(ScreenPoint cursor) {
    if (!active_) return;
    const long long dx = static_cast<long long>(cursor.x) - anchor_.x;
    const long long dy = static_cast<long long>(cursor.y) - anchor_.y;
    // Short moves add up: the anchor stays until one distance reaches a step.
    if (std::llabs(dx) < kStep && std::llabs(dy) < kStep) return;
    if (dy == 0) return;
    const double quotient = static_cast<double>(std::llabs(dx)) / static_cast<double>(std::llabs(dy));
    // Screen y grows downward; as far across as down counts as across.
    const char letter = quotient >= 1.0 ? (dx >= 0 ? 'R' : 'L') : (dy >= 0 ? 'D' : 'U');
    AddGestureStep(letter);
    anchor_ = cursor;
}

std::string GestureTracker::TakeTrail() {
    active_ = false;
    std::string letters;
    letters.swap(trail_);
    return letters;
}

void GestureTracker::AddGestureStep(char letter) {
    if (trail_.empty() || trail_.back() != letter) trail_ += letter;
}

void GestureEnd(Player& player, GestureTracker& tracker) {
    player.host().SetGlobalText(hooks::kMouseEvent.name, tracker.TakeTrail());
    player.RunHook(hooks::kOnMouse.run);
}

}  // namespace korvel
