/*
 * Answers the game's dialogs and prints its errors. NextAnswer serves all three dialogs: the
 * oldest queued answer first, then the person at the terminal if an asker is set, else nothing,
 * which each dialog turns into its own default, cancel or No.
 */
#include "app/cli/CliShell.h"

#include <cstdio>

#include "app/cli/Terminal.h"

namespace korvel::cli {

void CliShell::ShowError(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", ToTerminal(message).c_str());
}

std::optional<std::string> CliShell::NextAnswer(const std::string& question) {
    if (!answers_.empty()) {
        std::string answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }
    if (ask_) return ask_(question);
    return std::nullopt;
}

std::string CliShell::InputBox(const std::string& caption, const std::string& prompt,
                               const std::string& defaultText) {
    // Read before NextAnswer takes the answer off the queue: a queued empty answer is returned as
    // empty text, while an empty line typed at the terminal gives defaultText.
    bool queued = !answers_.empty();
    std::optional<std::string> answer =
        NextAnswer(caption + ": " + prompt + " [" + defaultText + "]");
    // At the terminal an empty line is OK on the text the box starts with.
    if (!answer || (!queued && answer->empty())) return defaultText;
    return *answer;
}

std::optional<std::string> CliShell::OpenFileDialog(const std::string& filter) {
    std::optional<std::string> answer = NextAnswer("open (" + filter + ")");
    if (!answer || answer->empty()) return std::nullopt;
    return answer;
}

bool CliShell::Confirm(const std::string& question) {
    std::optional<std::string> answer = NextAnswer(question + " (yes/no)");
    return answer && *answer == "yes";
}

}  // namespace korvel::cli
