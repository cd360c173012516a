/*
 * Renders a page as lines of UTF-8 text together with the targets of its links. The page walk
 * calls Renderer, which skips hidden content, breaks lines at blocks and hands text to
 * TextBuilder, where white space is collapsed. HTML given as a string is first written into a
 * PageDocument and then takes the same path. A Renderer serves one walk, since Finish moves its
 * results out.
 */
#include "page/PlainText.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "base/Ascii.h"
#include "base/Codec.h"
#include "page/PageDocument.h"
#include "page/PageWalk.h"

namespace korvel {
namespace {

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Table cells are not listed, so the cells of a row share one line.
bool IsBlock(std::string_view name) {
    return OneOf(name, {"address", "blockquote", "center", "dd", "div", "dl", "dt", "fieldset", "form", "h1",
                        "h2", "h3", "h4", "h5", "h6", "hr", "li", "ol", "p", "pre", "table", "tr", "ul", "body"});
}

bool IsHidden(std::string_view name) {
    return OneOf(name, {"script", "style", "head", "title", "noscript", "template"});
}

// Each byte of the quest code page as UTF-8, computed once: a page's text runs are many
// and short.
void AppendUtf8(std::string& out, std::string_view questBytes) {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) t[b] = QuestCodec().toUtf8(std::string(1, static_cast<char>(b)));
        return t;
    }();
    for (char c : questBytes) {
        // The casts matter: a plain char may be negative and would index outside the table.
        if (static_cast<unsigned char>(c) < 0x80) out += c;
        else out += table[static_cast<unsigned char>(c)];
    }
}

// Builds the text line by line; white space is held back until something visible
// follows on the same line, so lines carry no leading or trailing blanks.
class TextBuilder {
public:
    void AddText(std::string_view utf8) {
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            char c = utf8[i];
            if (IsAsciiSpace(c)) {
                pendingSpace_ = true;
            } else if (utf8.compare(i, 2, "\xC2\xA0") == 0) {  // no-break space
                // Skips the second byte of the pair; the loop steps over the first.
                ++i;
                pendingSpace_ = true;
            } else {
                // A run of blanks becomes one space, written only now: two blanks, a, a line feed
                // and b give a, one space, b.
                if (pendingSpace_ && !atLineStart_) text_ += ' ';
                pendingSpace_ = false;
                atLineStart_ = false;
                text_ += c;
            }
        }
    }
    // Breaks the line unconditionally, so two br in a row leave an empty line, while
    // EnsureLineStart adds nothing when blocks end together.
    void NewLine() {
        text_ += '\n';
        atLineStart_ = true;
        pendingSpace_ = false;
    }
    void EnsureLineStart() {
        if (!atLineStart_) NewLine();
    }
    std::string Finish() {
        // Text that is not empty ends with a line feed; a page without visible text gives an empty
        // string.
        EnsureLineStart();
        return std::move(text_);
    }

private:
    std::string text_;
    bool atLineStart_ = true;
    bool pendingSpace_ = false;
};

// Whatever lies inside a hidden element (the head, a script) is left out whole.
class Renderer final : public PageVisitor {
public:
    explicit Renderer(bool numberLinks) : numberLinks_(numberLinks) {}

    void startElement(std::string_view name, const std::vector<WalkAttribute>& attributes, bool isVoid) override {
        if (IsHidden(name)) {
            // Counts nesting, so a script inside the head does not end the hiding. A void element
            // would have no end to lower the count.
            if (!isVoid) ++hidden_;
            return;
        }
        if (hidden_ > 0) return;
        if (name == "br") return out_.NewLine();
        if (IsBlock(name)) out_.EnsureLineStart();
        if (name == "a") AddLink(attributes);
    }
    void endElement(std::string_view name) override {
        if (IsHidden(name)) {
            --hidden_;
            return;
        }
        // Text that follows a block directly starts on its own line.
        if (hidden_ == 0 && IsBlock(name)) out_.EnsureLineStart();
    }
    void text(std::string_view text, bool) override {
        if (hidden_ > 0) return;
        utf8_.clear();
        AppendUtf8(utf8_, text);
        out_.AddText(utf8_);
    }
    void comment(std::string_view) override {}

    PlainPage Finish() { return {out_.Finish(), std::move(links_)}; }

private:
    void AddLink(const std::vector<WalkAttribute>& attributes) {
        auto href = std::find_if(attributes.begin(), attributes.end(),
                                 [](const WalkAttribute& a) { return a.name == "href"; });
        if (href == attributes.end()) return;
        links_.push_back(href->value);
        // The number is taken after the push, so [1] belongs to links_[0]. Targets are collected
        // even when numbering is off.
        if (numberLinks_) out_.AddText("[" + std::to_string(links_.size()) + "] ");
    }

    bool numberLinks_;
    int hidden_ = 0;
    TextBuilder out_;
    std::string utf8_;
    std::vector<std::string> links_;
};

}  // namespace

PlainPage RenderPlainText(const PageDocument& page, bool numberLinks) {
    Renderer renderer(numberLinks);
    page.walk(renderer);
    return renderer.Finish();
}

PlainPage RenderPlainText(std::string_view html, bool numberLinks) {
    PageDocument page;
    page.write(html);
    return RenderPlainText(page, numberLinks);
}

}  // namespace korvel
