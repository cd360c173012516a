#pragma once
// What the player's input keeps between events, for the whole run of the program
// (a new quest keeps it too). The window owns one beside its Player.
#include "input/CommandLine.h"
#include "input/Gestures.h"
#include "input/KeyRelease.h"

namespace korvel {

struct InputState {
    CommandLineHistory commandLine;
    FieldHistory field;
    GestureTracker gestures;
};

}  // namespace korvel
