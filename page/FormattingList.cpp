/*
 * Entries and open elements refer to each other by index: an entry's open is its element's place,
 * and the element's formatting is the entry's. Push sets both links, so the element must already
 * be last in open.
 */
#include "page/FormattingList.h"

namespace korvel {

void FormattingList::Push(OpenElements& open, const std::vector<WalkAttribute>& attributes) {
    entries_.push_back({open.back().name, attributes, open.size() - 1});
    open.back().formatting = entries_.size() - 1;
}

std::size_t FormattingList::Find(std::string_view name) const {
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const FormattingEntry& e = entries_[i];
        if (e.marker) break;
        if (!e.removed && e.name == name) return i;
    }
    return kNoElement;
}

void FormattingList::Remove(std::size_t entry) {
    // Erasing from the middle would shift the indices that open elements hold, so an entry is only
    // flagged, and popped once it is last.
    entries_[entry].removed = true;
    while (!entries_.empty() && entries_.back().removed) entries_.pop_back();
}

void FormattingList::ClearToMarker(OpenElements& open) {
    while (!entries_.empty()) {
        const FormattingEntry& e = entries_.back();
        if (e.open != kNoElement) open.at(e.open).formatting = kNoElement;
        const bool marker = e.marker;
        entries_.pop_back();
        if (marker) return;
    }
}

// Gives size() when nothing is to be reopened.
std::size_t FormattingList::FirstToReopen() const {
    std::size_t i = entries_.size();
    while (i > 0 && !entries_[i - 1].marker && entries_[i - 1].open == kNoElement) --i;
    return i;
}

}  // namespace korvel
