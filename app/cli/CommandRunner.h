#pragma once
// Carries out script commands on the player, through the same entry points the
// window uses.
#include <string>
#include <vector>

#include "app/cli/CliShell.h"
#include "app/cli/ScriptLine.h"
#include "input/InputState.h"

namespace korvel {
class Player;
}

namespace korvel::cli {

class CommandRunner {
public:
    CommandRunner(Player& player, CliShell& shell, bool interactive);
    ~CommandRunner();
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    void Run(const Command& command);
    // What the window does after each event (a command, a tick, start-up, main.process).
    void AfterEvent();
    bool ExpectFailed() const { return expectFailures_ > 0; }

    // The page as korvel-cli prints it: HTML bytes as they are, then "-- end --".
    void Dump() const;
    // The page as text in the terminal's encoding; interactive links are numbered.
    void ShowText();

private:
    void Carry(const Command& command);
    void Click(const std::string& url);
    void ClickNumber(const Command& command);
    void Open(const std::string& path);
    void Enter(const std::string& text);
    void Field(const std::string& text);
    // A key released with the page's input field focused (its live value) or with
    // nothing focused; the Tab a submission posts follows in the new field.
    void ReleaseKey(int virtualKey, bool inField);
    void Gesture(const std::vector<ScreenPoint>& points);
    void RunLua(const std::string& code);
    void Check(const Command& command, bool wanted);
    void CheckCommandLine(const Command& command);

    Player& player_;
    CliShell& shell_;
    bool interactive_;
    InputState input_;
    int expectFailures_ = 0;
    std::vector<std::string> shownLinks_;  // the links of the last interactive view
};

}  // namespace korvel::cli
