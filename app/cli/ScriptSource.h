#pragma once
// Where the commands come from: a whole script read and checked up front, or lines
// typed one by one at the terminal.
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "app/game/ScriptLine.h"

namespace korvel::cli {

// Every line of the stream as bytes; "\n" ends a line, a "\r" before it is dropped
// by the line reader.
std::vector<std::string> ReadLines(std::istream& in);

// The commands of a script, or nothing after reporting each faulty line on stderr.
std::optional<std::vector<Command>> ParseScript(const std::vector<std::string>& lines);

}  // namespace korvel::cli
