#pragma once
// The command line of korvel-cli: [--program-dir DIR] [--record FILE] [--transcript FILE] [-6days]
// FILE [SCRIPT].
#include <string>
#include <vector>

#include "app/options/CommandLine.h"
#include "runtime/ScriptHost.h"

namespace korvel::cli {

// Not in --help: for the tests of the limits beneath the sandbox only.
inline constexpr const char kTestEscapesSwitch[] = "--test-only-hand-quests-the-raw-library";

struct CliOptions {
    std::string programDir;  // ends in "/"; the executable's folder unless given
    std::string file;        // the quest or script file to load, as given
    std::string script;      // the command script; empty: standard input
    std::string record;      // where to record the actions as a script; empty: nowhere
    std::string transcript;  // where to write the game's text as play goes on; empty: nowhere
    std::vector<std::string> startup;  // what the start-up sequence takes
    ScriptLimits limits;
    bool sandbox = false;
    // The test-only switch kTestEscapesSwitch: the quest gets past the sandbox's own
    // limits (runtime Player::testEscapes), so tests see the system's limits hold.
    bool testEscapes = false;
    options::Language language = options::Language::Russian;  // of the program's own words
    bool gameProcess = false;  // the game runs in a process of its own (for tests)
};

// The switch that plays the game in a process of its own: for tests, not in --help.
inline constexpr const char* kGameProcessSwitch = "--game-process";

// Parses args, the program's own path first. Run fills options; Help and Version
// put what to print in text, Error the one line to report.
options::Action ParseArgs(const std::vector<std::string>& args, CliOptions& parsed, std::string& text);

}  // namespace korvel::cli
