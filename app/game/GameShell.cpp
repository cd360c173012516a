/*
 * Each dialog asks Answer first and opens the window's own only when that returns nothing. Either
 * way the outcome is passed to game_, so a queued answer is reported just as a live one is.
 */
#include "app/game/GameShell.h"

namespace korvel {

std::optional<std::string> GameShell::Answer() {
    if (std::optional<std::string> queued = game_.QueuedAnswer()) return queued;
    if (game_.Unseen()) return std::string();
    return std::nullopt;
}

std::string GameShell::InputBox(const std::string& caption, const std::string& prompt,
                                const std::string& defaultText) {
    std::optional<std::string> queued = Answer();
    std::string answer = queued ? *queued : window_.InputBox(caption, prompt, defaultText);
    game_.Answered(answer);
    return answer;
}

std::optional<std::string> GameShell::OpenFileDialog(const std::string& filter) {
    std::optional<std::string> file;
    if (std::optional<std::string> queued = Answer()) {
        // An empty answer means cancelled, so file stays unset.
        if (!queued->empty()) file = *queued;
    } else {
        file = window_.OpenFileDialog(filter);
    }
    // When OpenAnswered returns true, the choice must not be reported a second time as a dialog
    // answer.
    if (!game_.OpenAnswered(file)) game_.Answered(file.value_or(""));
    return file;
}

bool GameShell::Confirm(const std::string& question) {
    std::optional<std::string> queued = Answer();
    // Anything but the exact text "yes" counts as no.
    const bool yes = queued ? *queued == "yes" : window_.Confirm(question);
    game_.Answered(yes ? "yes" : "no");
    return yes;
}

void GameShell::ProcessEvents() {
    if (game_.Unseen()) return;
    game_.BeforeProcessEvents();
    window_.ProcessEvents();
}

}  // namespace korvel
