#pragma once
// A Shell, and the window it keeps, that records what the core asks of the window and answers dialogs from
// queues, for tests that run the player without a window.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "luabind/ObjectBridge.h"
#include "runtime/Shell.h"

namespace korvel::test {

class FakeShell : public Shell, public Window {
public:
    struct InputRequest {
        std::string caption, prompt, defaultText;
    };

    // --- recorded ---
    std::vector<std::string> errors;
    std::vector<std::string> captions;  // every caption set, in order
    std::vector<InputRequest> inputRequests;
    std::vector<std::string> openDialogFilters;
    std::vector<std::string> questions;
    std::vector<int> timerStarts;       // interval of each start
    // Counts each StopTimer call, also one made while no timer runs.
    int timerStops = 0;
    bool timerRunning = false;
    int processEventsCalls = 0;
    int closeWindowCalls = 0;
    bool commandLineVisible = false;
    CommandLineColors commandLineColors;
    std::vector<CommandLineColors> colorChanges;
    WindowBounds bounds{0, 0, 800, 600};
    WindowBounds screen{0, 0, 1280, 1024};
    bool fullScreenStyle = false;
    std::vector<std::string> pageFieldValues;  // every value given to the focused field
    int pageFieldFocusCalls = 0;

    // --- answers ---
    std::deque<std::string> inputAnswers;  // empty: the dialog is cancelled (default)
    std::deque<std::optional<std::string>> openDialogAnswers;  // empty: cancelled
    std::deque<bool> confirmAnswers;       // empty: No
    std::function<void()> onProcessEvents;  // what "waiting events" do, if anything
    bool closing = false;                   // the window is going

    void ShowError(const std::string& message) override { errors.push_back(message); }

    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override {
        inputRequests.push_back({caption, prompt, defaultText});
        // Cancelling gives back the default text, so the caller gets the same string as when the
        // user accepts the default unchanged.
        if (inputAnswers.empty()) return defaultText;
        // Copied out before the pop, which destroys the front element.
        std::string answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }

    std::optional<std::string> OpenFileDialog(const std::string& filter) override {
        openDialogFilters.push_back(filter);
        if (openDialogAnswers.empty()) return std::nullopt;
        auto answer = openDialogAnswers.front();
        openDialogAnswers.pop_front();
        return answer;
    }

    bool Confirm(const std::string& question) override {
        questions.push_back(question);
        if (confirmAnswers.empty()) return false;
        bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }

    Window& window() override { return *this; }
    void SetCaption(const std::string& caption) override { captions.push_back(caption); }
    std::string Caption() const override { return captions.empty() ? std::string() : captions.back(); }

    void ProcessEvents() override {
        ++processEventsCalls;
        if (onProcessEvents) onProcessEvents();
    }
    void CloseWindow() override { ++closeWindowCalls; }
    bool Closing() const override { return closing; }

    void StartTimer(int intervalMs) override {
        // Nothing ever fires here; a test has to do the timer's work itself. A second start
        // without a stop adds another interval and leaves timerRunning true.
        timerStarts.push_back(intervalMs);
        timerRunning = true;
    }
    void StopTimer() override {
        ++timerStops;
        timerRunning = false;
    }

    void SetCommandLineVisible(bool visible) override { commandLineVisible = visible; }
    bool CommandLineVisible() const override { return commandLineVisible; }
    void SetCommandLineColors(const CommandLineColors& c) override {
        commandLineColors = c;
        colorChanges.push_back(c);
    }
    CommandLineColors GetCommandLineColors() const override { return commandLineColors; }

    void SetPageFieldValue(const std::string& value) override { pageFieldValues.push_back(value); }
    void FocusPageField() override { ++pageFieldFocusCalls; }

    WindowBounds Bounds() const override { return bounds; }
    void SetBounds(const WindowBounds& b) override { bounds = b; }
    WindowBounds ScreenBounds() const override { return screen; }
    void SetFullScreenStyle(bool fullScreen) override { fullScreenStyle = fullScreen; }
    // A bridge put in by a test must not be null and must outlive the calls made through it.
    lua::ObjectBridge& WindowObject() override { return *windowObject; }

    // What `main` reaches beyond its raw fields; tests may put a bridge of their own.
    lua::RawFieldBridge rawFields{this};
    // Points into this same object, so a copied pointer would still lead to the first shell's
    // rawFields.
    lua::ObjectBridge* windowObject = &rawFields;
};

}  // namespace korvel::test
