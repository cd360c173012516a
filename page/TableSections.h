#pragma once
// The parser puts rows into a row group and cells into a row even when the page
// leaves them out (<table><tr><td> gets a <tbody>), and drops table parts written
// outside any table; document.all counts what the parser made. This follows just
// enough of the tables open to count that.
#include <string_view>
#include <vector>

namespace korvel {

class TableSections {
public:
    // The elements that the start tag `name` gives: itself and those the parser
    // adds before it, or none when the parser drops it.
    int onStartTag(std::string_view name);
    void onEndTag(std::string_view name);
    void reset() { open_.clear(); }

private:
    struct Table {
        bool rowGroup = false;
        bool row = false;
        bool columnGroup = false;
    };
    std::vector<Table> open_;
};

}  // namespace korvel
