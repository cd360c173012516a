#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Position> entries_;
    // Label name (after the ":") -> index of its first entry: lookups stay cheap in
    // quests with thousands of labels while the first entry still wins.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> first_;
};

}  // namespace korvel
