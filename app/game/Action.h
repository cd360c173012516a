#pragma once
// What the player did, as the game took it: one value per action a replay plays again.
#include <optional>
#include <string>
#include <vector>

#include "input/Gestures.h"
#include "input/KeyRelease.h"

namespace korvel {

enum class ActionKind {
    Link,      // a followed link: text is its target as the page reported it
    Continue,  // the intro page's way back to the game
    Command,   // Enter in the command line: text as typed
    Key,       // a key released: key, and the page's focused element
    Gesture,   // a right-button stroke: the press point, then each point moved to
    Menu,      // Esc
    Restart,   // Ctrl+R
    Open,      // a quest or save file opened (the open dialog, a drop): text is its name
    Tick,      // one tick of the game's timer
    Code,      // a chunk of Lua run in the game (korvel-cli's lua command): text is the chunk
    Seed,      // the seed of the game's chance from now on: text is the number
    Start,     // a load that starts a journal (start-up, a quest opened, a restart):
               // text is the file; what caused it follows the start's own kind
};

struct Action {
    ActionKind kind = ActionKind::Link;
    std::string text;
    int key = 0;
    std::optional<FocusedElement> focused;
    std::vector<ScreenPoint> stroke;
    // A link's visible text as the page showed it before it was followed; empty when
    // no link of the page had that target.
    std::string label;
};

}  // namespace korvel
