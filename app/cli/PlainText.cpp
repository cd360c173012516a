/*
 * Turns a page's HTML into lines of text and a list of link targets. The bytes are converted to
 * UTF-8 and parsed into a Gumbo tree, which Renderer walks depth first, passing text and line
 * breaks to TextBuilder and collecting hrefs on the way. Both copy what they keep, so the tree can
 * be destroyed before the result is taken.
 */
#include "app/cli/PlainText.h"

#include <gumbo.h>

#include <algorithm>
#include <iterator>

#include "base/Codec.h"

namespace korvel::cli {
namespace {

// These start and end on a line of their own. Table cells are not among them, so the cells of one
// row share a line.
const GumboTag kBlockTags[] = {
    GUMBO_TAG_ADDRESS, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_CENTER, GUMBO_TAG_DD, GUMBO_TAG_DIV,
    GUMBO_TAG_DL, GUMBO_TAG_DT, GUMBO_TAG_FIELDSET, GUMBO_TAG_FORM, GUMBO_TAG_H1,
    GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6, GUMBO_TAG_HR,
    GUMBO_TAG_LI, GUMBO_TAG_OL, GUMBO_TAG_P, GUMBO_TAG_PRE, GUMBO_TAG_TABLE,
    GUMBO_TAG_TR, GUMBO_TAG_UL, GUMBO_TAG_BODY};
// Dropped with everything below them, so a link inside one is neither listed nor numbered.
const GumboTag kHiddenTags[] = {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_HEAD,
                                GUMBO_TAG_TITLE, GUMBO_TAG_NOSCRIPT, GUMBO_TAG_TEMPLATE};

template <std::size_t N>
bool OneOf(GumboTag tag, const GumboTag (&tags)[N]) {
    return std::find(std::begin(tags), std::end(tags), tag) != std::end(tags);
}

// Builds the text line by line; white space is held back until something visible
// follows on the same line, so lines carry no leading or trailing blanks.
class TextBuilder {
public:
    void AddText(std::string_view utf8) {
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            char c = utf8[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                pendingSpace_ = true;
            } else if (utf8.compare(i, 2, "\xC2\xA0") == 0) {  // no-break space
                // Steps over the second byte, A0, which would otherwise be copied as text.
                ++i;
                pendingSpace_ = true;
            } else {
                // The flag outlives a call, so "a " and " b" from two text nodes give "a b".
                if (pendingSpace_ && !atLineStart_) text_ += ' ';
                pendingSpace_ = false;
                atLineStart_ = false;
                text_ += c;
            }
        }
    }
    // Adds a line each time, so two <br> in a row leave an empty line. EnsureLineStart adds
    // nothing at a line start, so nested blocks make one break between them.
    void NewLine() {
        text_ += '\n';
        atLineStart_ = true;
        pendingSpace_ = false;
    }
    void EnsureLineStart() {
        if (!atLineStart_) NewLine();
    }
    // Moves the text out, so it is called once, at the end. An empty page gives "" because the
    // builder begins at a line start.
    std::string Finish() {
        EnsureLineStart();
        return std::move(text_);
    }

private:
    std::string text_;
    bool atLineStart_ = true;
    bool pendingSpace_ = false;
};

class Renderer {
public:
    explicit Renderer(bool numberLinks) : numberLinks_(numberLinks) {}

    void Walk(const GumboNode* node) {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
            node->type == GUMBO_NODE_CDATA) {
            out_.AddText(node->v.text.text);
        } else if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_DOCUMENT) {
            WalkElement(node);
        }
    }
    PlainPage Finish() { return {out_.Finish(), std::move(links_)}; }

private:
    void WalkChildren(const GumboVector& children) {
        for (unsigned i = 0; i < children.length; ++i)
            Walk(static_cast<const GumboNode*>(children.data[i]));
    }
    void WalkElement(const GumboNode* node) {
        if (node->type == GUMBO_NODE_DOCUMENT) return WalkChildren(node->v.document.children);
        const GumboElement& element = node->v.element;
        if (OneOf(element.tag, kHiddenTags)) return;
        if (element.tag == GUMBO_TAG_BR) return out_.NewLine();
        bool block = OneOf(element.tag, kBlockTags);
        if (block) out_.EnsureLineStart();
        // Comes before the children so that the number stands in front of the label.
        if (element.tag == GUMBO_TAG_A) AddLink(element);
        WalkChildren(element.children);
        if (block) out_.EnsureLineStart();
    }
    void AddLink(const GumboElement& anchor) {
        const GumboAttribute* href = gumbo_get_attribute(&anchor.attributes, "href");
        if (!href) return;
        // Pushed first, so the size is the link's number: the first one reads "[1] ". An anchor
        // without href has returned by now and takes no number.
        links_.push_back(QuestCodec().fromUtf8(href->value));
        if (numberLinks_) out_.AddText("[" + std::to_string(links_.size()) + "] ");
    }

    bool numberLinks_;
    TextBuilder out_;
    std::vector<std::string> links_;
};

}  // namespace

PlainPage RenderPlainText(std::string_view html, bool numberLinks) {
    std::string utf8 = QuestCodec().toUtf8(html);
    // The tree keeps pointers into utf8, which therefore has to outlive output.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.data(), utf8.size());
    Renderer renderer(numberLinks);
    renderer.Walk(output->document);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return renderer.Finish();
}

}  // namespace korvel::cli
