#pragma once
// What the game's process is given before the game is made: the game's own set-up as the
// front end's options have it, and the window as the front end has it then.
#include <string>

#include "app/options/ProgramLanguage.h"
#include "app/process/Wire.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"

namespace korvel::process {

struct WindowModel {
    std::string caption;
    WindowBounds bounds;
    WindowBounds screen;
    WindowBounds available;
    bool commandLineVisible = false;
    CommandLineColors colors;
};

struct GameSetup {
    std::string programDir;
    std::string soundBackend;  // empty: the best that starts
    ScriptLimits limits;
    bool sandboxed = false;
    options::Language language = options::Language::Russian;
    std::string transcript;  // a file the game's text is appended to; empty: none
    WindowModel window;
    std::string questFile;     // as the front end was given it, for the system's limits
    bool testEscapes = false;  // quests handed the library's own functions (tests only)
};

// The model of the window the front end's shell has now.
WindowModel ModelOf(Shell& shell);

void Write(WireWriter& out, const GameSetup& setup);
GameSetup ReadSetup(WireReader& in);

}  // namespace korvel::process
