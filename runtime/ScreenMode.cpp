/*
 * Switches a shell's window to full screen and back.
 */
#include "runtime/ScreenMode.h"

namespace korvel {

void ScreenMode::Enter(Shell& shell) {
    Window& window = shell.window();
    fullScreen_ = true;
    // Read before SetBounds below, which replaces them.
    savedBounds_ = window.Bounds();
    shell.SetFullScreenStyle(true);
    window.SetBounds(window.ScreenBounds());
}

WindowBounds ScreenMode::Leave(Shell& shell) {
    fullScreen_ = false;
    shell.SetFullScreenStyle(false);
    // Not applied here: moving the window back is left to the caller.
    return savedBounds_;
}

}  // namespace korvel
