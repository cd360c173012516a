#pragma once
// The window as the game's code sees it: the front end's own, with the game in the way
// of what the game has to know of. Dialog answers go to the game (which records them),
// main.process finishes the event before the front end handles what waits, and the
// page field's focus after a submission is the game's to move.
#include "runtime/Shell.h"

namespace korvel {

class GameShell final : public Shell {
public:
    // What the game does on the shell's behalf.
    class Events {
    public:
        virtual ~Events() = default;
        virtual void Answered(const std::string& answer) = 0;
        // The open dialog's answer; true when the game took it for an action of its own.
        virtual bool OpenAnswered(const std::optional<std::string>& file) = 0;
        virtual void BeforeProcessEvents() = 0;
        virtual void FieldFocusWanted() = 0;
    };

    GameShell(Shell& window, Events& game) : window_(window), game_(game) {}

    void ShowError(const std::string& message) override { window_.ShowError(message); }
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    std::optional<std::string> OpenFileDialog(const std::string& filter) override;
    bool Confirm(const std::string& question) override;

    void SetCaption(const std::string& caption) override { window_.SetCaption(caption); }
    std::string Caption() const override { return window_.Caption(); }

    void ProcessEvents() override;
    void CloseWindow() override { window_.CloseWindow(); }
    void StartTimer(int intervalMs) override { window_.StartTimer(intervalMs); }
    void StopTimer() override { window_.StopTimer(); }

    void SetCommandLineVisible(bool visible) override { window_.SetCommandLineVisible(visible); }
    bool CommandLineVisible() const override { return window_.CommandLineVisible(); }
    void SetCommandLineColors(const CommandLineColors& colors) override { window_.SetCommandLineColors(colors); }
    CommandLineColors GetCommandLineColors() const override { return window_.GetCommandLineColors(); }

    void SetPageFieldValue(const std::string& value) override { window_.SetPageFieldValue(value); }
    void FocusPageField() override { game_.FieldFocusWanted(); }

    WindowBounds Bounds() const override { return window_.Bounds(); }
    void SetBounds(const WindowBounds& bounds) override { window_.SetBounds(bounds); }
    WindowBounds ScreenBounds() const override { return window_.ScreenBounds(); }
    WindowBounds AvailableBounds() const override { return window_.AvailableBounds(); }
    void SetFullScreenStyle(bool fullScreen) override { window_.SetFullScreenStyle(fullScreen); }

    lua::ObjectBridge& WindowObject() override { return window_.WindowObject(); }

private:
    Shell& window_;
    Events& game_;
};

}  // namespace korvel
