#pragma once
// The one line under the page: a note about the game that is no dialog's (where a
// reload's replay stopped), in the player's words. It shows until the player's next
// action.
#include <QLabel>
#include <optional>
#include <string>

#include "app/game/GameObserver.h"

namespace korvel {

class NoteLine final : public QLabel, public GameObserver {
public:
    explicit NoteLine(QWidget* parent = nullptr);

    // text: bytes in the quests' code page; nothing: the line goes.
    void Show(const std::optional<std::string>& text);

    // The game's own steps (ticks, its seed) are no action of the player's.
    void ActionTaken(const Action& action) override;
    void DialogAnswered(const std::string&) override {}
};

}  // namespace korvel
