/*
 * Turns text into HTML and hands it to the page document. WriteHtml asks the gate, then passes the
 * text on untouched or builds the piece in buffer_, through appendStyled when the gate is open and
 * through AppendWithBreaks alone when it is not. The style is held by reference, so a change made
 * elsewhere shows in the next styled write.
 */
#include "page/TextWriter.h"

#include <charconv>

#include "page/ByteSearch.h"
#include "page/Color.h"

namespace korvel {

namespace {

void AppendWithBreaks(std::string& out, std::string_view text) {
    std::size_t start = 0, lf;
    while ((lf = text.find('\n', start)) != std::string_view::npos) {
        out.append(text.substr(start, lf - start)).append("<br>");
        start = lf + 1;
    }
    // The rest after the last line feed, possibly empty: "a\nb" becomes "a<br>b", and "a\n"
    // becomes "a<br>".
    out.append(text.substr(start));
}

void AppendInt(std::string& out, std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

TextWriter::TextWriter(PageDocument& page, TextStyle& style) : page_(page), style_(style) {}

void TextWriter::setStyleGate(std::function<bool()> gate) { gate_ = std::move(gate); }

bool TextWriter::styled() const { return gate_ && gate_(); }

void TextWriter::appendStyled(std::string& out, std::string_view text) const {
    const bool aligned = style_.align != "left";
    if (aligned) out.append("<div style=\"text-align:").append(style_.align).append("\">");
    out.append("<span style=\"font-weight:").append(style_.bold ? "bold" : "normal");
    out.append(";font-style:").append(style_.italic ? "italic" : "normal");
    out.append(";font-size:");
    AppendInt(out, style_.size);
    out.append("px; color:").append(ColorToText(style_.color[0], style_.color[1], style_.color[2]));
    out.append("; TEXT-DECORATION:").append(style_.underline ? "underline" : "none").append(";\">");
    AppendWithBreaks(out, text);
    out.append(aligned ? "</span></div>" : "</span>");
}

void TextWriter::WriteHtml(std::string_view text, bool lineBreak) {
    // Short writes must cost little more than an append: plain text without line
    // feeds goes straight to the page, the rest through one reused buffer.
    const bool wrap = styled();
    if (!wrap && !lineBreak && FindByte(text, '\n') == std::string_view::npos) {
        page_.write(text);
    } else {
        buffer_.clear();
        if (wrap)
            appendStyled(buffer_, text);
        else
            AppendWithBreaks(buffer_, text);
        if (lineBreak) buffer_.append("<br/>");
        page_.write(buffer_);
    }
    // Asks the gate afresh instead of reusing wrap, so the background follows its answer after the
    // write, even when the text went out unstyled.
    if (styled()) {
        const auto& b = style_.backcolor;
        page_.setBgColor(ColorToText(b[0], b[1], b[2]));
    }
}

}  // namespace korvel
