/*
 * The steps lie in one list split by done_: those before it are in force, those from it on are
 * undone and kept for redo. Add cuts off the undone part, while Undo and Redo only move the split.
 */
#include "app/game/Journal.h"

#include <utility>

namespace korvel {
namespace {

bool IsTick(const JournalEntry& entry) { return entry.action.kind == ActionKind::Tick; }

}  // namespace

void Journal::Begin(JournalStart start) {
    started_ = true;
    start_ = std::move(start);
    entries_.clear();
    origins_.clear();
    done_ = 0;
}

void Journal::Add(JournalEntry entry) {
    entries_.resize(done_);
    if (IsTick(entry) && entry.readings.empty() && !entries_.empty() && IsTick(entries_.back()) &&
        entries_.back().readings.empty()) {
        // The resize above left the list exactly done_ long, so the cursor stays put: a run of 3
        // ticks plus 1 becomes 4.
        entries_.back().ticks += entry.ticks;
        return;
    }
    entries_.push_back(std::move(entry));
    done_ = entries_.size();
}

bool Journal::CanUndo() const {
    for (std::size_t i = done_; i > 0; --i)
        if (!IsTick(entries_[i - 1])) return true;
    return false;
}

// Back over the ticks after the last action, then over the action.
bool Journal::Undo() {
    // CanUndo has found an action below the cursor, which stops the loop before index 0 is passed.
    // With action, tick, action, tick, done_ goes from 4 to 2.
    if (!CanUndo()) return false;
    while (IsTick(entries_[done_ - 1])) --done_;
    --done_;
    return true;
}

// Forward over the next action and the ticks that followed it.
bool Journal::Redo() {
    if (!CanRedo()) return false;
    ++done_;
    while (done_ < entries_.size() && IsTick(entries_[done_])) ++done_;
    return true;
}

void Journal::SetLastDigest(std::uint32_t digest) {
    if (done_ > 0) entries_[done_ - 1].digest = digest;
}

void Journal::Truncate(std::size_t i) {
    if (i >= entries_.size()) return;
    entries_.resize(i);
    // Keeps the cursor within the shortened list.
    if (done_ > i) done_ = i;
}

}  // namespace korvel
