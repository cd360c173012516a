#pragma once
// What the core needs from the window it runs in. The Qt window and korvel-cli each
// implement it; every text crossing it is 8-bit bytes in the quest's code page.
#include <cstdint>
#include <optional>
#include <string>

namespace korvel {

namespace lua {
class ObjectBridge;
}

struct WindowBounds {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowBounds&) const = default;
};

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

    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;

    // Handle every waiting event (main.process). The page view is brought up to date first.
    virtual void ProcessEvents() = 0;
    // Close the main window: runs the shut-down sequence and ends the program.
    virtual void CloseWindow() = 0;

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
    // After a submission in the page's field: the page takes the keyboard focus and a
    // Tab is posted to it, so the focus moves into the new field; the Tab's release
    // comes back as a key release of its own.
    virtual void FocusPageField() = 0;

    // Window bounds and full screen: a frameless stay-on-top window over the whole
    // screen, or back to a normal window with a fixed frame.
    virtual WindowBounds Bounds() const = 0;
    virtual void SetBounds(const WindowBounds& bounds) = 0;
    virtual WindowBounds ScreenBounds() const = 0;
    // The part of the window's screen that windows may take (without the desktop's
    // panels); the whole screen where the window knows no better.
    virtual WindowBounds AvailableBounds() const { return ScreenBounds(); }
    virtual void SetFullScreenStyle(bool fullScreen) = 0;

    // The window as scripts see it (`main`): its object and published members.
    virtual lua::ObjectBridge& WindowObject() = 0;
};

}  // namespace korvel
