#pragma once
// The window as the game's process has it: every dialog and main.process is a request
// to the front end, which the game waits for; the timer, the command line's look, the
// page field's value, the caption and the bounds are notices. The process keeps the
// model of what it set, so a read after a write answers at once. What only scripts
// change of the window (client size, limits, frame, state) is kept here as korvel-cli
// keeps it, never shown; the front end was told what the model starts from.
#include <string>

#include "app/process/GameSetup.h"
#include "app/published/Form.h"
#include "app/published/UnshownSurface.h"
#include "luabind/qt/QtObjectBridge.h"
#include "runtime/Shell.h"

namespace korvel::process {

class ParentLink;

class RemoteShell final : public Shell, public published::UnshownSurface {
public:
    RemoteShell(ParentLink& parent, WindowModel model) : parent_(parent), model_(std::move(model)) {}

    void ShowError(const std::string& message) override;
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    std::optional<std::string> OpenFileDialog(const std::string& filter) override;
    bool Confirm(const std::string& question) override;
    Window& window() override { return *this; }
    void ProcessEvents() override;
    void CloseWindow() override;
    void StartTimer(int intervalMs) override;
    void StopTimer() override;
    void SetCommandLineVisible(bool visible) override;
    bool CommandLineVisible() const override { return model_.commandLineVisible; }
    void SetCommandLineColors(const CommandLineColors& colors) override;
    CommandLineColors GetCommandLineColors() const override { return model_.colors; }
    void SetPageFieldValue(const std::string& value) override;
    void FocusPageField() override;
    void SetFullScreenStyle(bool fullScreen) override;
    lua::ObjectBridge& WindowObject() override { return windowObject_; }

    // --- Window ---
    std::string Caption() const override { return model_.caption; }
    void SetCaption(const std::string& caption) override;
    WindowBounds Bounds() const override { return model_.bounds; }
    void SetBounds(const WindowBounds& bounds) override;
    WindowBounds ScreenBounds() const override { return model_.screen; }
    WindowBounds AvailableBounds() const override { return model_.available; }

private:
    ParentLink& parent_;
    WindowModel model_;
    published::Form form_{*this};
    qt::QtObjectBridge windowObject_{form_};
};

}  // namespace korvel::process
