#include "app/game/GameShell.h"

namespace korvel {

std::string GameShell::InputBox(const std::string& caption, const std::string& prompt,
                                const std::string& defaultText) {
    std::string answer = window_.InputBox(caption, prompt, defaultText);
    game_.Answered(answer);
    return answer;
}

std::optional<std::string> GameShell::OpenFileDialog(const std::string& filter) {
    std::optional<std::string> file = window_.OpenFileDialog(filter);
    if (!game_.OpenAnswered(file)) game_.Answered(file.value_or(""));
    return file;
}

bool GameShell::Confirm(const std::string& question) {
    const bool yes = window_.Confirm(question);
    game_.Answered(yes ? "yes" : "no");
    return yes;
}

void GameShell::ProcessEvents() {
    game_.BeforeProcessEvents();
    window_.ProcessEvents();
}

}  // namespace korvel
