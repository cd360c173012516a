#pragma once
// Host failures end the operation they happen in and reach the standard error box
// with their own message; the program goes on.
#include <exception>
#include <utility>

#include "runtime/Shell.h"

namespace korvel {

// Runs operation; false when it failed, after its message was shown.
template <class F>
bool ShowingErrors(Shell& shell, F&& operation) {
    try {
        std::forward<F>(operation)();
        return true;
    } catch (const std::exception& e) {
        shell.ShowError(e.what());
        return false;
    }
}

}  // namespace korvel
