#pragma once
// A DOM tree as lines that two parsers can be compared by: one line per element
// ("<tag>"), per attribute ("@name=value", sorted by name, as attribute order means
// nothing in the DOM), per text node ("\"text\"") and per comment ("<!--text-->"),
// indented by depth. Line feeds, tabs and backslashes in text are escaped.
#include <string>
#include <utility>
#include <vector>

namespace korvel::test {

struct DomNode {
    enum class Kind { Element, Text, Comment };
    int depth = 0;
    Kind kind = Kind::Element;
    std::string text;  // tag name, text or comment
    std::vector<std::pair<std::string, std::string>> attributes;
};

std::vector<std::string> DomLines(const std::vector<DomNode>& nodes);
// The children of the root element of an HTML text (UTF-8) as gumbo parses it.
std::vector<DomNode> ParseWithGumbo(const std::string& html);

}  // namespace korvel::test
