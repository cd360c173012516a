#pragma once
// The journal of the running game, in memory: where it started and every step since,
// with a cursor that undo moves back and redo forward. An undo step is one action and
// the ticks after it; ticks are never steps of their own.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/game/JournalEntry.h"

namespace korvel {

class Journal {
public:
    void Begin(JournalStart start);
    bool started() const { return started_; }
    const JournalStart& start() const { return start_; }
    JournalStart& start() { return start_; }

    // A step the game took: it drops the steps undone, and a tick that read nothing joins
    // the run of such ticks before it.
    void Add(JournalEntry entry);
    // The steps the game stands on (undone ones are beyond).
    std::size_t size() const { return done_; }
    const JournalEntry& operator[](std::size_t i) const { return entries_[i]; }
    // Everything kept, the undone steps too.
    std::size_t kept() const { return entries_.size(); }

    bool CanUndo() const;
    bool CanRedo() const { return done_ < entries_.size(); }
    // Move the cursor; false when there is nothing to move over.
    bool Undo();
    bool Redo();
    // What a file held before the game first changed it in this journal (nothing: it
    // was not there), by its absolute name: a replay starts from the files as they were.
    // The first word on a name stands; undo forgets none.
    void NoteOrigin(const std::string& file, const std::optional<std::string>& bytes) { origins_.emplace(file, bytes); }
    const std::map<std::string, std::optional<std::string>>& origins() const { return origins_; }

    // The page's digest after the last step kept (a journal read back line by line).
    void SetLastDigest(std::uint32_t digest);
    // Forget the steps from i on (a replay that went another way there).
    void Truncate(std::size_t i);

private:
    bool started_ = false;
    JournalStart start_;
    std::vector<JournalEntry> entries_;
    std::map<std::string, std::optional<std::string>> origins_;
    std::size_t done_ = 0;
};

}  // namespace korvel
