#pragma once
// One line of a korvel-cli script, read into a command. Reading is separate from
// running so that a script with an error is refused before anything runs.
#include <string>
#include <string_view>
#include <vector>

#include "app/game/Action.h"

namespace korvel::cli {

enum class Op {
    Click, Enter, Field, Key, FieldKey, Gesture, Tick, Menu, Continue, Restart, Open, Answer,
    Lua, Get, Dump, Text, Expect, ExpectNot, ExpectCommandLine, Seed,
    LinkNumber,  // interactive only: a number alone clicks that link
};

struct Command {
    Op op{};
    std::string name;  // the command word as written
    std::string text;  // the rest of the line after the first blank
    long number = 0;   // tick count, key code, link number
    std::vector<ScreenPoint> points;  // gesture
    int line = 0;
};

struct ParsedLine {
    enum class Kind { Skip, Command, Error } kind = Kind::Skip;
    Command command;
    std::string error;  // "unknown command \"x\"", "tick: N must be a whole number from 0"
};

ParsedLine ParseScriptLine(std::string_view line, int number, bool interactive);

}  // namespace korvel::cli
