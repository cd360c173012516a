#include "page/AttributeValue.h"

#include "page/GumboOptions.h"

#include <utility>

#include "base/Codec.h"

namespace korvel {

std::string NormalizeLineEnds(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r') { out += raw[i]; continue; }
        out += '\n';
        if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    }
    return out;
}

namespace {

// The HTML parser's own rules for references (over two thousand names, and the
// exceptions for a name without ";" inside an attribute) decide, so the parser decodes.
std::string DecodeWithParser(std::string_view raw) {
    std::string quoted;
    for (char c : raw) quoted += c == '"' ? std::string_view("&quot;") : std::string_view(&c, 1);
    std::string snippet = "<a x=\"" + QuestCodec().toUtf8(quoted) + "\">";
    GumboOutput* out = gumbo_parse_with_options(&QuietGumboOptions(), snippet.data(), snippet.size());
    std::string value;
    const GumboVector& body = static_cast<GumboNode*>(out->root->v.element.children.data[1])->v.element.children;
    if (body.length > 0) {
        const auto* a = static_cast<GumboNode*>(body.data[0]);
        if (const GumboAttribute* x = gumbo_get_attribute(&a->v.element.attributes, "x"))
            value = QuestCodec().fromUtf8(x->value);
    }
    gumbo_destroy_output(&QuietGumboOptions(), out);
    return value;
}

// A text parsed where it stands, behind a letter that keeps the parser from dropping
// its leading blanks or line feed.
std::string DecodeTextWithParser(std::string_view raw, std::string_view element) {
    std::string snippet = element.empty() ? std::string() : "<" + std::string(element) + ">";
    snippet += "x" + QuestCodec().toUtf8(raw);
    GumboOutput* out = gumbo_parse_with_options(&QuietGumboOptions(), snippet.data(), snippet.size());
    const GumboNode* node = out->root;
    while (node && node->type == GUMBO_NODE_ELEMENT) {  // html, then head or body, then the element
        const GumboVector& children = node->v.element.children;
        const GumboNode* next = nullptr;
        for (unsigned i = 0; i < children.length && !next; ++i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_ELEMENT) next = child;
            if (child->type == GUMBO_NODE_ELEMENT && child->v.element.children.length == 0) next = nullptr;
        }
        node = next;
    }
    std::string text = node ? QuestCodec().fromUtf8(node->v.text.text + 1) : std::string();
    gumbo_destroy_output(&QuietGumboOptions(), out);
    return text;
}

// The five references that link targets carry (the writer escapes them) and the
// no-break space, decoded
// without a parser run; false when the value holds any other reference.
bool DecodeLinkEscapes(std::string_view raw, std::string& out) {
    static const std::pair<std::string_view, char> kEscapes[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
        {"&nbsp;", '\xA0'}};
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] == '\r') return false;
        if (raw[i] != '&') {
            out += raw[i++];
            continue;
        }
        bool known = false;
        for (const auto& [entity, c] : kEscapes)
            if (raw.substr(i, entity.size()) == entity) {
                out += c;
                i += entity.size();
                known = true;
                break;
            }
        if (!known) return false;
    }
    return true;
}

}  // namespace

std::string DecodeText(std::string_view raw, std::string_view element) {
    if (raw.find('\0') != std::string_view::npos) return DecodeTextWithParser(raw, element);
    if (raw.find('&') != std::string_view::npos) {
        std::string fast;
        return DecodeLinkEscapes(raw, fast) ? fast : DecodeTextWithParser(raw, element);
    }
    if (raw.find('\r') != std::string_view::npos) return NormalizeLineEnds(raw);
    return std::string(raw);
}

std::string DecodeAttributeValue(std::string_view raw) {
    if (raw.find('\0') != std::string_view::npos) return DecodeWithParser(raw);
    if (raw.find('&') != std::string_view::npos) {
        std::string fast;
        return DecodeLinkEscapes(raw, fast) ? fast : DecodeWithParser(raw);
    }
    if (raw.find('\r') != std::string_view::npos) return NormalizeLineEnds(raw);
    return std::string(raw);
}

}  // namespace korvel
