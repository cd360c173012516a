#pragma once
// Full-screen mode and the window bounds it will give back.
#include "runtime/Shell.h"

namespace korvel {

class ScreenMode {
public:
    bool fullScreen() const { return fullScreen_; }
    const WindowBounds& savedBounds() const { return savedBounds_; }
    void Enter(const WindowBounds& windowBounds) {
        fullScreen_ = true;
        savedBounds_ = windowBounds;
    }
    // The bounds the window had before.
    WindowBounds Leave() {
        fullScreen_ = false;
        return savedBounds_;
    }

private:
    bool fullScreen_ = false;
    WindowBounds savedBounds_{};
};

}  // namespace korvel
