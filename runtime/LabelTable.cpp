/*
 * Keeps label lines in reading order in one vector and maps a name to its first index, so lookups
 * need no scan.
 */
#include "runtime/LabelTable.h"

namespace korvel {

void TPositions::clear() {
    entries_.clear();
    first_.clear();
}

void TPositions::add(Position position) {
    const int index = static_cast<int>(entries_.size());
    // With ":a" at 0 and 3, try_emplace leaves "a" at 0.
    if (!position.label.empty() && position.label[0] == ':')
        first_.try_emplace(position.label.substr(1), index);
    // Moved last, because the label is read above.
    entries_.push_back(std::move(position));
}

int TPositions::FindLabelIndex(std::string_view name) const {
    const auto found = first_.find(name);
    return found == first_.end() ? -1 : found->second;
}

int TPositions::FindLabelLine(std::string_view name) const {
    const int index = FindLabelIndex(name);
    return index < 0 ? -1 : entries_[static_cast<std::size_t>(index)].line;
}

}  // namespace korvel
