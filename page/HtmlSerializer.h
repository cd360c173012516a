#pragma once
// documentElement.innerHTML of a gumbo tree, serialised as a browser serialises an
// HTML fragment, with the host's changes to single elements applied on the way.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct GumboInternalNode;

namespace korvel {

struct ElementEdit {
    bool removeHref = false;
    std::optional<std::string> src;  // UTF-8
};

struct SerializerEdits {
    // Keyed by the offset of the element's start tag in the parsed buffer.
    std::unordered_map<std::size_t, ElementEdit> elements;
    std::optional<std::string> bodyBgColor;  // UTF-8
    // Contents of noscript elements as the browser keeps them (one text), keyed by
    // the offset just after their start tag; the parser saw them blanked out.
    std::unordered_map<std::size_t, std::string> noscriptTexts;
};

// Text is UTF-8 in and out.
std::string SerializeChildren(const GumboInternalNode* element, const SerializerEdits& edits);

}  // namespace korvel
