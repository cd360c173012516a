#pragma once
// The readings a replay answers with, first in first out, each kind on its own: a dialog
// takes the next answer, the clock the next time, a program the next status or output,
// whatever came between them. Empty, the game reads the world itself.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "app/game/JournalEntry.h"

namespace korvel {

class ReadingQueue {
public:
    void Push(const Reading& reading);
    void Clear();
    bool empty() const { return answers_.empty() && clock_.empty() && ran_.empty() && output_.empty(); }

    std::optional<std::string> TakeAnswer();
    std::optional<std::int64_t> TakeClock();
    std::optional<int> TakeRan();
    std::optional<std::string> TakeOutput();

private:
    std::deque<std::string> answers_;
    std::deque<Reading> clock_;  // each with the readings it still answers
    std::deque<int> ran_;
    std::deque<std::string> output_;
};

}  // namespace korvel
