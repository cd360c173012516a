/*
 * Turns HTML into a flat list of nodes by way of gumbo, and such a list into printable lines. The
 * tree is walked parent first and each node keeps its depth, so the list alone is enough to
 * rebuild the indentation. A list from another parser can go through the same DomLines.
 */
#include "tests/view/DomLines.h"

#include <algorithm>
#include <cctype>
#include <gumbo.h>

namespace korvel::test {

namespace {

// Keeps each value on one line. The backslash is escaped too, so a real line feed and a written \n
// stay different.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

std::string TagName(const GumboElement& element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element.tag);
    // A tag gumbo has no number for is cut out of the source text, without brackets and attributes
    // but in its written case: <My-Tag a=1> gives my-tag. The piece points into the parsed HTML,
    // which must still exist here.
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data, piece.length);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

void Collect(const GumboNode* node, int depth, std::vector<DomNode>& out)
{
    switch (node->type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        DomNode element{depth, DomNode::Kind::Element, TagName(node->v.element), {}};
        const GumboVector& attrs = node->v.element.attributes;
        for (unsigned i = 0; i < attrs.length; ++i) {
            const auto* attr = static_cast<const GumboAttribute*>(attrs.data[i]);
            element.attributes.emplace_back(attr->name, attr->value);
        }
        // Pushed before the children, as DomLines relies on document order.
        out.push_back(std::move(element));
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            Collect(static_cast<const GumboNode*>(children.data[i]), depth + 1, out);
        break;
    }
    case GUMBO_NODE_COMMENT:
        out.push_back({depth, DomNode::Kind::Comment, node->v.text.text, {}});
        break;
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        out.push_back({depth, DomNode::Kind::Text, node->v.text.text, {}});
        break;
    default:
        break;
    }
}

}  // namespace

std::vector<std::string> DomLines(const std::vector<DomNode>& nodes)
{
    std::vector<std::string> lines;
    const DomNode* previous = nullptr;
    for (const DomNode& node : nodes) {
        const std::string indent(2 * node.depth, ' ');
        // Adjacent text nodes show as one text: how a parser splits them is not visible.
        if (node.kind == DomNode::Kind::Text && previous && previous->kind == DomNode::Kind::Text
            && previous->depth == node.depth) {
            // Takes off the closing quote to go on inside it: "ab" and then "cd" become "abcd". An
            // element or comment in between has become previous and stops the joining.
            lines.back().pop_back();
            lines.back() += Escaped(node.text) + "\"";
            continue;
        }
        previous = &node;
        if (node.kind == DomNode::Kind::Text) {
            lines.push_back(indent + "\"" + Escaped(node.text) + "\"");
        } else if (node.kind == DomNode::Kind::Comment) {
            lines.push_back(indent + "<!--" + Escaped(node.text) + "-->");
        } else {
            lines.push_back(indent + "<" + node.text + ">");
            // Sorted in a copy, as the nodes are const.
            auto attributes = node.attributes;
            std::sort(attributes.begin(), attributes.end());
            for (const auto& [name, value] : attributes)
                lines.push_back(indent + "  @" + name + "=" + Escaped(value));
        }
    }
    return lines;
}

std::vector<DomNode> ParseWithGumbo(const std::string& html)
{
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    std::vector<DomNode> nodes;
    // The root is the html element, which is left out: head and body get depth 0.
    const GumboVector& children = output->root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        Collect(static_cast<const GumboNode*>(children.data[i]), 0, nodes);
    // Freed only now; the nodes hold copies of its strings.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return nodes;
}

}  // namespace korvel::test
