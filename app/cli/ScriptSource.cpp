/*
 * Reads a script as lines and parses all of them before any command is run. A faulty line does not
 * end the loop, so one pass reports every fault, and the result is then nothing.
 */
#include "app/cli/ScriptSource.h"

#include <cstdio>

#include "app/cli/Terminal.h"

namespace korvel::cli {

std::vector<std::string> ReadLines(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::optional<std::vector<Command>> ParseScript(const std::vector<std::string>& lines) {
    std::vector<Command> commands;
    bool faulty = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Skipped lines count too, so the number matches the script's own lines.
        int number = static_cast<int>(i) + 1;
        ParsedLine parsed = ParseScriptLine(lines[i], number, false);
        if (parsed.kind == ParsedLine::Kind::Error) {
            std::fprintf(stderr, "line %d: %s\n", number, ToTerminal(parsed.error).c_str());
            faulty = true;
        } else if (parsed.kind == ParsedLine::Kind::Command) {
            commands.push_back(std::move(parsed.command));
        }
    }
    if (faulty) return std::nullopt;
    return commands;
}

}  // namespace korvel::cli
