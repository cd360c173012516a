#pragma once
// The command line of korvel-cli: [--program-dir DIR] FILE [SCRIPT].
#include <optional>
#include <string>
#include <vector>

namespace korvel::cli {

struct CliOptions {
    std::string programDir;  // ends in "/"; the executable's folder unless given
    std::string file;        // the quest or script file to load, as given
    std::string script;      // the command script; empty: standard input
    bool help = false;
};

// Parses argv without the program's own name. Returns nothing and fills error when
// the arguments do not make a command line.
std::optional<CliOptions> ParseArgs(const std::vector<std::string>& args, std::string& error);

// What --help prints.
const char* HelpText();

}  // namespace korvel::cli
