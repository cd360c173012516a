/*
 * Writes the parse tree below an element back as HTML, applying the host's edits on the way:
 * replaced src and body bgcolor values, removed links and noscript texts. A loop with its own
 * stack opens each element, writes text and comments as it meets them, and closes an element once
 * its children are used up. Element edits and noscript texts are found by byte offsets in the
 * source, so they must come from the same text that was parsed.
 */
#include "page/HtmlSerializer.h"

#include <gumbo.h>

#include <vector>

namespace korvel {

namespace {

bool IsHtml(const GumboNode* node, GumboTag tag) {
    // The node type is tested before v.element is read, because v is a union and a document or
    // text node holds something else there.
    return node && (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) &&
           node->v.element.tag == tag && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

bool IsVoid(const GumboElement& e) {
    // Elements of other namespaces get an end tag even when their tag is in this list.
    if (e.tag_namespace != GUMBO_NAMESPACE_HTML) return false;
    switch (e.tag) {
    case GUMBO_TAG_AREA: case GUMBO_TAG_BASE: case GUMBO_TAG_BASEFONT: case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BR: case GUMBO_TAG_COL: case GUMBO_TAG_EMBED: case GUMBO_TAG_FRAME:
    case GUMBO_TAG_HR: case GUMBO_TAG_IMG: case GUMBO_TAG_INPUT: case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK: case GUMBO_TAG_META: case GUMBO_TAG_PARAM: case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK: case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// Text inside these is written back as it is, without escaping.
bool HasRawTextChildren(const GumboNode* parent) {
    for (GumboTag t : {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_XMP, GUMBO_TAG_IFRAME, GUMBO_TAG_NOEMBED,
                       GUMBO_TAG_NOFRAMES, GUMBO_TAG_PLAINTEXT, GUMBO_TAG_NOSCRIPT})
        if (IsHtml(parent, t)) return true;
    return false;
}

std::string ElementName(const GumboElement& e) {
    GumboStringPiece original = e.original_tag;
    // Narrows the local copy of the piece from the whole start tag to its name: "<My-Tag x=1>"
    // leaves "My-Tag", which the end of this function returns as "my-tag". SVG names come first
    // because some need capitals that the normalized tag name lacks.
    gumbo_tag_from_original_text(&original);
    if (e.tag_namespace == GUMBO_NAMESPACE_SVG && original.length > 0)
        if (const char* adjusted = gumbo_normalize_svg_tagname(&original)) return adjusted;
    if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
    std::string name(original.data, original.length);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c += 32;
    return name;
}

std::string AttributeName(const GumboAttribute& a) {
    switch (a.attr_namespace) {
    case GUMBO_ATTR_NAMESPACE_XLINK: return std::string("xlink:") + a.name;
    case GUMBO_ATTR_NAMESPACE_XML: return std::string("xml:") + a.name;
    case GUMBO_ATTR_NAMESPACE_XMLNS:
        // A plain xmlns declaration has no prefix to restore; without this test it would come out
        // as "xmlns:xmlns".
        return std::string_view(a.name) == "xmlns" ? "xmlns" : std::string("xmlns:") + a.name;
    default: return a.name;
    }
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The bytes C2 A0 are the UTF-8 no-break space and are consumed together. Quotes are
        // escaped only in attribute values, angle brackets only in text.
        if (c == '&') out += "&amp;";
        else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') out += "&nbsp;", ++i;
        else if (attribute && c == '"') out += "&quot;";
        else if (!attribute && c == '<') out += "&lt;";
        else if (!attribute && c == '>') out += "&gt;";
        else out += c;
    }
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out.append(" ").append(name).append("=\"");
    AppendEscaped(out, value, true);
    out += '"';
}

const ElementEdit* FindEdit(const GumboElement& e, const SerializerEdits& edits) {
    // An element the parser implied has no tag in the source, so its position cannot identify an
    // edit.
    if (e.original_tag.length == 0 || e.tag_namespace != GUMBO_NAMESPACE_HTML) return nullptr;
    auto it = edits.elements.find(e.start_pos.offset);
    return it == edits.elements.end() ? nullptr : &it->second;
}

void AppendStartTag(std::string& out, const GumboNode* node, const SerializerEdits& edits) {
    const GumboElement& e = node->v.element;
    const ElementEdit* edit = FindEdit(e, edits);
    const std::optional<std::string>* replaced = nullptr;
    const char* replacedName = nullptr;
    if (edit && edit->src) replaced = &edit->src, replacedName = "src";
    // Only one attribute can be replaced per element, and for body the bgcolor wins over a src. It
    // needs no source tag, so an implied body gets it too.
    if (IsHtml(node, GUMBO_TAG_BODY) && edits.bodyBgColor) replaced = &edits.bodyBgColor, replacedName = "bgcolor";
    out.append("<").append(ElementName(e));
    bool replacedWritten = false;
    for (unsigned i = 0; i < e.attributes.length; ++i) {
        const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
        std::string name = AttributeName(*a);
        if (edit && edit->removeHref && name == "href") continue;
        if (replaced && name == replacedName) {
            // Replacing in place keeps the attribute order; an attribute that was absent is added
            // last, so an img with only alt="a" and the src edit "b.png" becomes <img alt="a"
            // src="b.png">.
            AppendAttribute(out, name, **replaced);
            replacedWritten = true;
        } else {
            AppendAttribute(out, name, a->value);
        }
    }
    if (replaced && !replacedWritten) AppendAttribute(out, replacedName, **replaced);
    out += '>';
}

void AppendLeaf(std::string& out, const GumboNode* node) {
    switch (node->type) {
    case GUMBO_NODE_COMMENT:
        out.append("<!--").append(node->v.text.text).append("-->");
        break;
    case GUMBO_NODE_TEXT: case GUMBO_NODE_WHITESPACE: case GUMBO_NODE_CDATA:
        // Escaping script or style text would change its meaning, since the browser does not
        // decode references there.
        if (HasRawTextChildren(node->parent)) out.append(node->v.text.text);
        else AppendEscaped(out, node->v.text.text, false);
        break;
    default:
        break;
    }
}

// The noscript's text as the browser parsed it, when the host knows it.
const std::string* NoscriptText(const GumboNode* node, const SerializerEdits& edits) {
    const GumboElement& e = node->v.element;
    if (!IsHtml(node, GUMBO_TAG_NOSCRIPT) || e.original_tag.length == 0) return nullptr;
    // The key is the offset just after the start tag, where the content begins: a "<noscript>" at
    // 100 is looked up under 110.
    auto it = edits.noscriptTexts.find(e.start_pos.offset + e.original_tag.length);
    return it == edits.noscriptTexts.end() ? nullptr : &it->second;
}

}  // namespace

// Iterative, so that a page of thousands of unclosed elements cannot exhaust the stack.
std::string SerializeChildren(const GumboNode* element, const SerializerEdits& edits) {
    // element must be an element or template node, since its children are read without a check.
    std::string out;
    struct Frame { const GumboNode* node; unsigned next; };
    std::vector<Frame> stack{{element, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const GumboVector& children = top.node->v.element.children;
        if (top.next == children.length) {
            // The bottom frame is the element whose children were asked for, so its own end tag is
            // left out.
            if (stack.size() > 1) out.append("</").append(ElementName(top.node->v.element)).append(">");
            stack.pop_back();
            continue;
        }
        // The position is advanced before anything is pushed: push_back may move the frames, after
        // which top must not be used.
        const auto* child = static_cast<const GumboNode*>(children.data[top.next++]);
        if (child->type != GUMBO_NODE_ELEMENT && child->type != GUMBO_NODE_TEMPLATE) {
            AppendLeaf(out, child);
            continue;
        }
        AppendStartTag(out, child, edits);
        if (IsVoid(child->v.element)) continue;
        if (const std::string* text = NoscriptText(child, edits)) {
            // The text goes out unescaped in place of the node's children; as no frame is pushed,
            // the end tag has to be written here.
            out.append(*text).append("</noscript>");
            continue;
        }
        stack.push_back({child, 0});
    }
    return out;
}

}  // namespace korvel
