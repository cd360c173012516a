#pragma once
// The window a game plays in, as far as its caption and place go: what the core sets
// (the quest's caption, the state file's bounds, full screen's) and what scripts read
// and write through `main` are the same, whichever asks. The Qt window and korvel-cli
// each have one; every text crossing it is 8-bit bytes in the quest's code page.
#include <string>

namespace korvel {

struct WindowBounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowBounds&) const = default;
};

class Window {
public:
    virtual ~Window() = default;

    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;

    // The outer bounds: the frame, where the desktop draws one, is part of them.
    virtual WindowBounds Bounds() const = 0;
    virtual void SetBounds(const WindowBounds& bounds) = 0;
    virtual WindowBounds ScreenBounds() const = 0;
    // The part of the window's screen that windows may take (without the desktop's
    // panels); the whole screen where the window knows no better.
    virtual WindowBounds AvailableBounds() const { return ScreenBounds(); }
};

}  // namespace korvel
