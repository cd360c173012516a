#pragma once
// One line of a korvel-cli script or a game's journal (a journal is such a script), read
// into a command. Reading is separate from running so that a script with an error is
// refused before anything runs.
#include <string>
#include <string_view>
#include <vector>

#include "app/game/Action.h"

namespace korvel {

enum class Op {
    Click, Enter, Field, Key, FieldKey, Gesture, Tick, Menu, Continue, Restart, Open, Answer,
    Lua, Get, Dump, Text, Expect, ExpectNot, ExpectCommandLine, Seed,
    // What the game read while an action ran, recorded before the action: the clock,
    // a program's exit status and output. And the page's digest after it, and undo/redo.
    Clock, Ran, Output, Digest, Undo, Redo,
    File,  // what a file held before the game first changed it: -NAME, or +NAME, a line break, its bytes
    LinkNumber,  // interactive only: a number alone clicks that link
};

struct Command {
    Op op{};
    std::string name;  // the command word as written
    std::string text;  // the rest of the line after the first blank
    long number = 0;   // tick count, key code, link number, clock (ms), exit status, digest
    long repeat = 1;   // clock: how many readings in a row gave it
    bool relative = false;  // clock: "+N", after the reading before
    std::vector<ScreenPoint> points;  // gesture
    int line = 0;
};

struct ParsedLine {
    enum class Kind { Skip, Command, Error } kind = Kind::Skip;
    Command command;
    std::string error;  // "unknown command \"x\"", "tick: N must be a whole number from 0"
};

ParsedLine ParseScriptLine(std::string_view line, int number, bool interactive);

}  // namespace korvel
