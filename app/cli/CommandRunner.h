#pragma once
// Carries out script commands on the game, through the entry points the window uses.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/CliShell.h"
#include "app/game/ScriptLine.h"

namespace korvel::process {
class GameControl;
}

namespace korvel::cli {

class CommandRunner {
public:
    CommandRunner(process::GameControl& game, CliShell& shell, bool interactive);
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    void Run(const Command& command);
    bool ExpectFailed() const { return expectFailures_ > 0 || stopped_; }
    // A journal's page went another way than the game it recorded: nothing more runs.
    bool Stopped() const { return stopped_; }

    // The page as korvel-cli prints it: HTML bytes as they are, then "-- end --".
    void Dump();
    // The page as text in the terminal's encoding; interactive links are numbered.
    void ShowText();

private:
    void ClickNumber(const Command& command);
    void Open(const std::string& path);
    void Field(const std::string& text);
    // A key released with the page's input field focused (its live value) or with
    // nothing focused.
    void ReleaseKey(int virtualKey, bool inField);
    void Gesture(const std::vector<ScreenPoint>& points);
    void Ticks(long count);
    void RunLua(const std::string& code);
    void Check(const Command& command, bool wanted);
    void CheckCommandLine(const Command& command);
    void KnowOrigin(const std::string& text);
    void CheckDigest(const Command& command);
    void Report(const std::optional<std::string>& stopped, const Command& command);

    process::GameControl& game_;
    CliShell& shell_;
    bool interactive_;
    int expectFailures_ = 0;
    bool stopped_ = false;
    std::optional<std::int64_t> clock_;  // the last clock reading, for "+D"
    int actions_ = 0;                    // the actions run, for the digest's message
    std::vector<std::string> shownLinks_;  // the links of the last interactive view
};

}  // namespace korvel::cli
