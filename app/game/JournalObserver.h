#pragma once
// Something that keeps the game's journal somewhere (a file as play goes on): it hears
// each journal begin and each step as the game records it, and each undo and redo.
#include <optional>
#include <string>

#include "app/game/JournalEntry.h"

namespace korvel {

class JournalObserver {
public:
    virtual ~JournalObserver() = default;
    // A new journal: start-up, another quest opened, a restart. cause: the action that
    // loaded it (Open, Restart), or Start for start-up.
    virtual void Begun(const JournalStart& start, const Action& cause) = 0;
    virtual void Added(const JournalEntry& entry) = 0;
    virtual void Undone() = 0;
    virtual void Redone() = 0;
    // What a file held before the game first changed it (nothing: it was not there).
    virtual void OriginNoted(const std::string& file, const std::optional<std::string>& bytes) = 0;
    // An event is over and the game stands still (not during a replay).
    virtual void Settled() {}
};

}  // namespace korvel
