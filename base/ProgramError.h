#pragma once
// A failure the program reports in its own words: it carries the message, so that
// the error box can give it in the player's language; what() has the Russian words.
#include <stdexcept>

#include "base/ProgramTexts.h"

namespace korvel {

class ProgramError : public std::runtime_error {
public:
    explicit ProgramError(ProgramMessage message)
        : std::runtime_error(ProgramTexts().Format(message)), message_(std::move(message)) {}
    const ProgramMessage& message() const { return message_; }

private:
    ProgramMessage message_;
};

}  // namespace korvel
