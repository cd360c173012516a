#pragma once
// The tree builder's list of active formatting elements, as the page walk keeps it:
// each entry knows where its element is open, so that a block that closed it lets it
// be opened again with the same attributes. Markers (cells, captions, objects,
// templates) bound what an end tag or a reopening reaches.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "page/OpenElements.h"
#include "page/PageWalk.h"

namespace korvel {

struct FormattingEntry {
    std::string name;
    std::vector<WalkAttribute> attributes;
    std::size_t open = kNoElement;  // its place among the open elements while open
    bool marker = false;
    bool removed = false;
};

class FormattingList {
public:
    FormattingEntry& at(std::size_t entry) { return entries_[entry]; }
    std::size_t size() const { return entries_.size(); }

    // The element just pushed on `open` is a formatting element.
    void Push(OpenElements& open, const std::vector<WalkAttribute>& attributes);
    void PushMarker() { entries_.push_back({{}, {}, kNoElement, true}); }
    // The last entry of the name after the last marker; kNoElement if none.
    std::size_t Find(std::string_view name) const;
    void Remove(std::size_t entry);
    // Drops the entries up to and including the last marker.
    void ClearToMarker(OpenElements& open);
    // The first of the entries at the end whose elements are closed: from there on each
    // is to be opened again (removed ones skipped).
    std::size_t FirstToReopen() const;

private:
    std::vector<FormattingEntry> entries_;
};

}  // namespace korvel
