#pragma once
// Full-screen mode: whether the window is full screen and the bounds it goes back to.
// The one place that knows; the window only shows the look it is given.
#include "runtime/Shell.h"

namespace korvel {

class ScreenMode {
public:
    bool fullScreen() const { return fullScreen_; }
    const WindowBounds& savedBounds() const { return savedBounds_; }
    // Keeps the window's bounds and puts it over the whole screen.
    void Enter(Shell& shell);
    // The normal look again; gives the bounds the window had before.
    WindowBounds Leave(Shell& shell);

private:
    bool fullScreen_ = false;
    WindowBounds savedBounds_{};
};

}  // namespace korvel
