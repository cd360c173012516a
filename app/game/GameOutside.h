#pragma once
// The clock and programs as the game's code reaches them: a reading comes from the queue
// while it holds one (a replay), else from the real world; either way it is written into
// the step being recorded, so the journal can answer it again.
#include <functional>

#include "app/game/JournalEntry.h"
#include "app/game/ReadingQueue.h"
#include "runtime/Outside.h"

namespace korvel {

class GameOutside final : public Outside {
public:
    using Record = std::function<void(const Reading&)>;
    GameOutside(Outside& live, ReadingQueue& queue, Record record)
        : live_(live), queue_(queue), record_(std::move(record)) {}

    // While quiet (a replay the player does not watch), programs do not start and a
    // reading the queue does not hold is the world's: the replay has left its journal.
    void SetQuiet(bool quiet) { quiet_ = quiet; }

    std::int64_t NowMs() override;
    // The time as the game last read it while quiet, the world's otherwise; no reading.
    std::int64_t Peek() { return quiet_ ? last_ : live_.NowMs(); }
    bool StartsPrograms() const override { return !quiet_; }
    int Execute(const std::string& command) override;
    std::string ReadProgram(const std::string& command) override;

private:
    Outside& live_;
    ReadingQueue& queue_;
    Record record_;
    bool quiet_ = false;
    std::int64_t last_ = 0;
};

}  // namespace korvel
