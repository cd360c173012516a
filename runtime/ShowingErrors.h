#pragma once
// Host failures end the operation they happen in and reach the standard error box
// with their own message; the program goes on.
#include <exception>
#include <utility>

#include "base/ProgramTexts.h"
#include "runtime/Shell.h"

namespace korvel {

// Runs operation; false when it failed, after its message was shown in texts' words.
template <class F>
bool ShowingErrors(Shell& shell, const ProgramTexts& texts, F&& operation) {
    try {
        std::forward<F>(operation)();
        return true;
    } catch (const std::exception& e) {
        shell.ShowError(texts.Describe(e));
        return false;
    }
}

}  // namespace korvel
