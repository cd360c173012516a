#pragma once
// Host failures end the operation they happen in and reach the standard error box
// with their own message; the program goes on.
#include <exception>
#include <utility>

#include "runtime/Player.h"

namespace korvel {

template <class F>
void ShowingErrors(Player& player, F&& operation) {
    try {
        std::forward<F>(operation)();
    } catch (const std::exception& e) {
        player.shell().ShowError(player.texts().Describe(e));
    }
}

}  // namespace korvel
