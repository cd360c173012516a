#pragma once
// What a confined process reads besides its game, found by tracing the player once a
// quest is loaded: the program's own folder, the system's libraries and data (loaded
// later: character-set converters, locales, time zones, Lua's module folders, which
// the module search lists), the loader's cache, the local time; and the devices every
// program takes for granted. Nothing under /proc: what the player reads there (its
// own executable's name) it reads at start-up.
#include <vector>

#include "base/FileName.h"

namespace korvel::confine {

struct RunningNeeds {
    std::vector<SystemPath> readable;
    std::vector<SystemPath> writable;  // files only: /dev/null
};

RunningNeeds NeedsToRun();

}  // namespace korvel::confine
