#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace korvel {

struct Position {
    std::string label;  // the trimmed label line, ":" included
    std::string file;   // the path the line was read from, exactly as passed
    int line = 0;       // 0-based index of the label line in that file
};

// The label table: every label line in the order read; lookups take the first match.
class TPositions {
public:
    void clear();
    void add(Position position);
    std::size_t size() const { return entries_.size(); }
    const Position& operator[](std::size_t i) const { return entries_[i]; }

    // Line of the first entry whose label is ":" + name (exact bytes), or -1.
    int FindLabelLine(std::string_view name) const;
    // Index of that entry in the table, or -1.
    int FindLabelIndex(std::string_view name) const;

private:
    std::vector<Position> entries_;
};

}  // namespace korvel
