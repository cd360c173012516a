#pragma once
// The window korvel-cli pretends to be: dialogs take queued answers, error boxes go
// to standard error, the timer only records whether a game's timer would run. Scripts
// reach the same published window through `main` as in the Qt front end; it is never
// shown, so what they give it is kept and read back (it has no frame).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/published/Form.h"
#include "app/published/UnshownSurface.h"
#include "luabind/qt/QtObjectBridge.h"
#include "runtime/Shell.h"

namespace korvel::cli {

class CliShell final : public Shell, public published::UnshownSurface {
public:
    // Asks the person at the terminal; nothing when the input ended. Set only in
    // interactive mode, used when no answer is queued.
    using Asker = std::function<std::optional<std::string>(const std::string& question)>;

    void QueueAnswer(std::string answer) { answers_.push_back(std::move(answer)); }
    void SetAsker(Asker asker) { ask_ = std::move(asker); }
    bool TimerRunning() const { return timerRunning_; }
    bool Closed() const { return closed_; }
    // The page's input field as the player would have left it: the value a history
    // walk or a command gave it.
    const std::string& PageFieldValue() const { return pageFieldValue_; }

    void ShowError(const std::string& message) override;
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    std::optional<std::string> OpenFileDialog(const std::string& filter) override;
    bool Confirm(const std::string& question) override;

    Window& window() override { return *this; }

    // Events come one by one from the script: none waits.
    void ProcessEvents() override {}
    void CloseWindow() override { closed_ = true; }
    bool Closing() const override { return closed_; }

    void StartTimer(int) override { timerRunning_ = true; }
    void StopTimer() override { timerRunning_ = false; }

    void SetCommandLineVisible(bool visible) override { commandLineVisible_ = visible; }
    bool CommandLineVisible() const override { return commandLineVisible_; }
    void SetCommandLineColors(const CommandLineColors& colors) override { colors_ = colors; }
    CommandLineColors GetCommandLineColors() const override { return colors_; }

    void SetPageFieldValue(const std::string& value) override { pageFieldValue_ = value; }

    void SetFullScreenStyle(bool) override {}

    lua::ObjectBridge& WindowObject() override { return windowObject_; }
    published::Form& form() { return form_; }

    // --- Window ---
    void SetCaption(const std::string& caption) override { caption_ = caption; }
    std::string Caption() const override { return caption_; }
    WindowBounds Bounds() const override { return bounds_; }
    void SetBounds(const WindowBounds& bounds) override { bounds_ = bounds; }
    WindowBounds ScreenBounds() const override { return {0, 0, 1280, 1024}; }

private:
    std::optional<std::string> NextAnswer(const std::string& question);

    std::deque<std::string> answers_;
    Asker ask_;
    std::string caption_ = "Korvel GUI";
    bool closed_ = false;
    bool timerRunning_ = false;
    bool commandLineVisible_ = false;
    CommandLineColors colors_;
    std::string pageFieldValue_;
    WindowBounds bounds_{0, 0, 800, 400};
    published::Form form_{*this};
    qt::QtObjectBridge windowObject_{form_};
};

}  // namespace korvel::cli
