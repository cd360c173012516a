#include "page/LinkText.h"

#include <algorithm>

#include "base/Ascii.h"
#include "page/AttributeValue.h"
#include "page/ElementKinds.h"
#include "page/HtmlTokenizer.h"

namespace korvel {
namespace {

const char kNoBreakSpace = '\xA0';  // in Windows-1251
const std::size_t kFirstPiece = 128;  // a link's text is short: the pieces grow from here

// Elements that sit inside a line of text; any other special element ends the link's
// text, as a block would end the line it is on.
bool StaysInLine(std::string_view name) { return name == "br" || name == "img" || name == "wbr"; }

class LinkReader final : public HtmlTokenizer::Sink {
public:
    explicit LinkReader(std::string_view stream) : stream_(stream) {}

    bool done() const { return done_; }
    std::string Take() { return std::move(text_); }

    bool wantsAttributes(std::string_view) override { return false; }
    void onTag(const HtmlTag& tag) override {
        if (done_) return;
        if (!started_) {
            started_ = true;  // the link's own start tag
            return;
        }
        if (tag.name == "a" || (IsSpecialElement(tag.name) && !StaysInLine(tag.name))) done_ = true;
        else if (tag.name == "br") pendingSpace_ = true;
    }
    void onText(std::size_t begin, std::size_t end) override {
        if (done_ || !started_) return;
        for (char c : DecodeText(stream_.substr(begin, end - begin), {})) Add(c);
    }

private:
    void Add(char c) {
        if (IsAsciiSpace(c) || c == kNoBreakSpace) {
            pendingSpace_ = true;
            return;
        }
        if (pendingSpace_ && !text_.empty()) text_ += ' ';
        pendingSpace_ = false;
        text_ += c;
    }

    std::string_view stream_;
    std::string text_;
    bool started_ = false;
    bool done_ = false;
    bool pendingSpace_ = false;
};

}  // namespace

// Fed a piece at a time, each twice the one before, so a link reads little more than
// its own bytes however long the page after it is.
std::string LinkTextAt(std::string_view stream, std::size_t offset) {
    if (offset >= stream.size()) return {};
    const std::string_view rest = stream.substr(offset);
    LinkReader reader(rest);
    HtmlTokenizer tokenizer(reader, true);
    for (std::size_t end = 0, piece = kFirstPiece; end < rest.size() && !reader.done(); piece *= 2) {
        end = std::min(rest.size(), end + piece);
        tokenizer.feed(rest.substr(0, end));
    }
    if (!reader.done()) tokenizer.finish(rest);
    return reader.Take();
}

}  // namespace korvel
