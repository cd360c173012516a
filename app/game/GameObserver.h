#pragma once
// Something that follows the game's inputs (the recorder). It hears each action the game
// took once the action has been handled, and each answer a dialog gave while an action
// ran, before that action: the order a replay has to give them in.
#include <string>

#include "app/game/Action.h"

namespace korvel {

class GameObserver {
public:
    virtual ~GameObserver() = default;
    virtual void ActionTaken(const Action& action) = 0;
    // An input box's text, the open dialog's file (empty when cancelled), "yes" or "no".
    virtual void DialogAnswered(const std::string& answer) = 0;
};

}  // namespace korvel
