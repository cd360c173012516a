/*
 * Turns the walk over the page back into HTML text. WritePageHtml gives WalkPage a visitor that
 * appends the markup of each event to a buffer and passes the buffer on once it is large enough,
 * so a long page is not built up whole. What is left goes out when the visitor is destroyed,
 * before WritePageHtml returns.
 */
#include "page/PageHtml.h"

#include "page/PageWalk.h"

namespace korvel {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

// As HtmlSerializer escapes, over code-page bytes: 0xA0 is the no-break space.
void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    // Quotes are escaped only in attributes and angle brackets only in text, so a"<b becomes
    // a&quot;<b in an attribute and a"&lt;b in text.
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '\xA0') out += "&nbsp;";
        else if (attribute && c == '"') out += "&quot;";
        else if (!attribute && c == '<') out += "&lt;";
        else if (!attribute && c == '>') out += "&gt;";
        else out += c;
    }
}

class HtmlWriter final : public PageVisitor {
public:
    explicit HtmlWriter(const std::function<void(std::string_view)>& out) : out_(out) {}
    ~HtmlWriter() override { Flush(); }

    void startElement(std::string_view name, const std::vector<WalkAttribute>& attributes, bool) override {
        buffer_.append("<").append(name);
        for (const WalkAttribute& a : attributes) {
            buffer_.append(" ").append(a.name).append("=\"");
            AppendEscaped(buffer_, a.value, true);
            buffer_ += '"';
        }
        buffer_ += '>';
        Written();
    }
    void endElement(std::string_view name) override {
        buffer_.append("</").append(name).append(">");
        Written();
    }
    void text(std::string_view text, bool raw) override {
        if (raw) buffer_.append(text);
        else AppendEscaped(buffer_, text, false);
        Written();
    }
    void comment(std::string_view data) override {
        buffer_.append("<!--").append(data).append("-->");
        Written();
    }

private:
    // Checked after each append, so a piece can be longer than kPiece, but only the last one can
    // be shorter.
    void Written() {
        if (buffer_.size() >= kPiece) Flush();
    }
    void Flush() {
        if (!buffer_.empty()) out_(buffer_);
        buffer_.clear();
    }

    // Held by reference, so the function must outlive the writer.
    const std::function<void(std::string_view)>& out_;
    std::string buffer_;
};

}  // namespace

void WritePageHtml(std::string_view stream, const PageIndex& index, const std::optional<std::string>& hostBgColor,
                   const std::function<void(std::string_view)>& out) {
    HtmlWriter writer(out);
    WalkPage(stream, index, hostBgColor, writer);
}

}  // namespace korvel
