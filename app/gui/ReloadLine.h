#pragma once
// The one line under the page that tells how a reload went (where its replay stopped),
// in the player's words. It shows until the player's next action.
#include <QLabel>
#include <optional>
#include <string>

#include "app/game/GameObserver.h"

namespace korvel {

class ReloadLine final : public QLabel, public GameObserver {
public:
    explicit ReloadLine(QWidget* parent = nullptr);

    // text: bytes in the quests' code page; nothing: the line goes.
    void Show(const std::optional<std::string>& text);

    // The game's own steps (ticks, its seed) are no action of the player's.
    void ActionTaken(const Action& action) override;
    void DialogAnswered(const std::string&) override {}
};

}  // namespace korvel
