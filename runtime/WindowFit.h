#pragma once
// How big and where the window may be: every size and place the window is given from
// outside (the state file, a script through `main`) is fitted to the screen's available
// area first, so that a damaged file or a careless script can neither make a window
// larger than the screen (its buffers grow with it) nor put it off every screen.
#include "runtime/Shell.h"

namespace korvel {

// Width and height at most the screen's (and at least 100 pixels, or the screen's
// size if smaller), then left and top moved the least distance that puts the whole
// window on the screen.
WindowBounds FitOnScreen(WindowBounds bounds, const WindowBounds& screen);

// One width or height fitted as FitOnScreen fits the window's.
int FitLength(long long length, int screenLength);

}  // namespace korvel
