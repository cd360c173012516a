#include "runtime/WindowFit.h"

#include <algorithm>

namespace korvel {
namespace {

// One side of the window: its length fitted, its start so that it lies on the screen.
void FitSide(int& start, int& length, int screenStart, int screenLength) {
    const long long fitted = FitLength(length, screenLength);
    const long long first = screenStart, last = first + std::max(screenLength, 1) - fitted;
    start = static_cast<int>(std::clamp<long long>(start, first, last));
    length = static_cast<int>(fitted);
}

}  // namespace

int FitLength(long long length, int screenLength) {
    // Not below a size that can still be seen and grabbed.
    constexpr long long kSmallest = 100;
    const long long screen = std::max(screenLength, 1);
    return static_cast<int>(std::clamp<long long>(length, std::min(kSmallest, screen), screen));
}

WindowBounds FitOnScreen(WindowBounds bounds, const WindowBounds& screen) {
    FitSide(bounds.left, bounds.width, screen.left, screen.width);
    FitSide(bounds.top, bounds.height, screen.top, screen.height);
    return bounds;
}

}  // namespace korvel
