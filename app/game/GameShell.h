#pragma once
// The window as the game's code sees it: the front end's own, with the game in the way
// of what the game has to know of. Dialog answers go to the game (which records them),
// main.process finishes the event before the front end handles what waits, and the
// page field's focus after a submission is the game's to move. While the game replays its
// journal unseen, dialogs take the journal's answers and are not shown, and neither are
// the error boxes and the events of main.process.
#include <optional>
#include <string>

#include "runtime/Shell.h"

namespace korvel {

class GameShell final : public Shell {
public:
    // What the game does on the shell's behalf.
    class Events {
    public:
        virtual ~Events() = default;
        virtual void Answered(const std::string& answer) = 0;
        // The journal's answer to the next dialog, during a replay.
        virtual std::optional<std::string> QueuedAnswer() = 0;
        // A replay the player does not watch: no dialog, error box or event is shown.
        virtual bool Unseen() const = 0;
        virtual bool ShowsErrors() const = 0;
        // The open dialog's answer; true when the game took it for an action of its own.
        virtual bool OpenAnswered(const std::optional<std::string>& file) = 0;
        virtual void BeforeProcessEvents() = 0;
        virtual void FieldFocusWanted() = 0;
    };

    GameShell(Shell& window, Events& game) : window_(window), game_(game) {}

    void ShowError(const std::string& message) override {
        if (game_.ShowsErrors()) window_.ShowError(message);
    }
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    std::optional<std::string> OpenFileDialog(const std::string& filter) override;
    bool Confirm(const std::string& question) override;

    Window& window() override { return window_.window(); }

    void ProcessEvents() override;
    void CloseWindow() override { window_.CloseWindow(); }
    bool Closing() const override { return window_.Closing(); }
    void StartTimer(int intervalMs) override { window_.StartTimer(intervalMs); }
    void StopTimer() override { window_.StopTimer(); }

    void SetCommandLineVisible(bool visible) override { window_.SetCommandLineVisible(visible); }
    bool CommandLineVisible() const override { return window_.CommandLineVisible(); }
    void SetCommandLineColors(const CommandLineColors& colors) override { window_.SetCommandLineColors(colors); }
    CommandLineColors GetCommandLineColors() const override { return window_.GetCommandLineColors(); }

    void SetPageFieldValue(const std::string& value) override {
        fieldValue_ = value;
        window_.SetPageFieldValue(value);
    }
    // The page field's value as the game last set it (a history walk, a new field).
    const std::string& fieldValue() const { return fieldValue_; }
    void FocusPageField() override { game_.FieldFocusWanted(); }

    void SetFullScreenStyle(bool fullScreen) override { window_.SetFullScreenStyle(fullScreen); }

    lua::ObjectBridge& WindowObject() override { return window_.WindowObject(); }

private:
    // A dialog the journal answers, or that is not shown: an empty answer, "no".
    std::optional<std::string> Answer();

    Shell& window_;
    Events& game_;
    std::string fieldValue_;
};

}  // namespace korvel
