/*
 * Counts the elements a start tag adds to a page, including the row groups, rows and column groups
 * that a table implies; a stack holds the state of the nested open tables, and end tags undo it so
 * that later tags imply them anew.
 */
#include "page/TableSections.h"

namespace korvel {
namespace {

bool IsRowGroup(std::string_view name) { return name == "tbody" || name == "thead" || name == "tfoot"; }
bool IsCell(std::string_view name) { return name == "td" || name == "th"; }
bool IsTablePart(std::string_view name) {
    return IsRowGroup(name) || IsCell(name) || name == "tr" || name == "caption" || name == "col" ||
           name == "colgroup";
}

}  // namespace

int TableSections::onStartTag(std::string_view name) {
    if (name == "table") {
        open_.push_back({});
        return 1;
    }
    // Outside a table the parser drops these tags, so they add nothing.
    if (open_.empty()) return IsTablePart(name) ? 0 : 1;
    Table& table = open_.back();
    int added = 1;
    if (name == "col" && !table.columnGroup) {
        table.columnGroup = true;
        return 2;
    }
    if (name != "col") table.columnGroup = name == "colgroup";
    if (IsRowGroup(name)) {
        table.rowGroup = true;
        table.row = false;
    } else if (name == "tr" || IsCell(name)) {
        // A td straight inside a table adds 3: itself, a tbody and a tr; a td right after it adds
        // 1.
        if (!table.rowGroup) ++added;
        table.rowGroup = true;
        if (IsCell(name) && !table.row) ++added;
        table.row = true;
    }
    return added;
}

void TableSections::onEndTag(std::string_view name) {
    if (open_.empty()) return;
    Table& table = open_.back();
    if (name == "table") {
        open_.pop_back();
    } else if (IsRowGroup(name)) {
        table.rowGroup = table.row = false;
    } else if (name == "tr") {
        table.row = false;
    } else if (name == "colgroup") {
        table.columnGroup = false;
    }
}

}  // namespace korvel
