#pragma once
// What the core needs from the window it runs in. The Qt window and korvel-cli each
// implement it; every text crossing it is 8-bit bytes in the quest's code page.
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Window.h"

namespace korvel {

namespace lua {
class ObjectBridge;
}

// Window colour values: 0x00BBGGRR.
struct CommandLineColors {
    std::uint32_t color = 0xFFFFFF;
    std::uint32_t buttonColor = 0xFFFFFF;
    std::uint32_t fontColor = 0;
    bool operator==(const CommandLineColors&) const = default;
};

class Shell {
public:
    virtual ~Shell() = default;

    // The standard error box; the program goes on.
    virtual void ShowError(const std::string& message) = 0;
    // Modal input box: OK gives the edited text, Cancel the default.
    virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) = 0;
    // The open dialog with a "Name|*.ext|Name|*.ext" filter; nothing when cancelled.
    virtual std::optional<std::string> OpenFileDialog(const std::string& filter) = 0;
    // Yes/No question box; true for Yes.
    virtual bool Confirm(const std::string& question) = 0;

    // Its caption and bounds, which scripts reach through `main` as well.
    virtual Window& window() = 0;

    // Handle every waiting event (main.process). The page view is brought up to date first.
    virtual void ProcessEvents() = 0;
    // Close the main window: runs the shut-down sequence and ends the program.
    virtual void CloseWindow() = 0;
    // The window is going (the player closed it, or a quest did): a chunk that hands it
    // control again is stopped, since the program ends only once the chunk does.
    virtual bool Closing() const { return false; }

    // The periodic tick: the host calls Player::Tick every intervalMs on the GUI thread.
    virtual void StartTimer(int intervalMs) = 0;
    virtual void StopTimer() = 0;

    // The command line at the bottom edge.
    virtual void SetCommandLineVisible(bool visible) = 0;
    virtual bool CommandLineVisible() const = 0;
    virtual void SetCommandLineColors(const CommandLineColors& colors) = 0;
    virtual CommandLineColors GetCommandLineColors() const = 0;

    // The page's focused field takes value (script mode's history walk).
    virtual void SetPageFieldValue(const std::string& value) = 0;
    // After a submission in the page's field: the new field is to take the focus. The
    // game moves it once the event's code has run (app/game/Presenter.h).
    virtual void FocusPageField() {}

    // Full screen's look: a frameless stay-on-top window, or back to a normal window
    // with a fixed frame. Whether the window is full screen, and the bounds it goes
    // back to, are the Player's (ScreenMode), which calls this.
    virtual void SetFullScreenStyle(bool fullScreen) = 0;

    // The window as scripts see it (`main`): its object and published members.
    virtual lua::ObjectBridge& WindowObject() = 0;
};

}  // namespace korvel
