#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "page/PageDocument.h"
#include "page/TextStyle.h"

namespace korvel {

// The one way anything reaches the page.
class TextWriter {
public:
    TextWriter(PageDocument& page, TextStyle& style);

    // True when a script host exists and its global `usefont` is true; asked on
    // every write (twice: before and after). Without a gate writes are unstyled.
    void setStyleGate(std::function<bool()> gate);

    // Line feeds become "<br>"; with the gate open the text is wrapped in the styled
    // span (and the alignment div unless align is "left"); lineBreak appends "<br/>";
    // with the gate still open afterwards the page background follows `backcolor`.
    void WriteHtml(std::string_view text, bool lineBreak);

    PageDocument& page() { return page_; }
    TextStyle& style() { return style_; }

private:
    bool styled() const;
    void appendStyled(std::string& out, std::string_view text) const;

    PageDocument& page_;
    TextStyle& style_;
    std::function<bool()> gate_;
    std::string buffer_;
};

}  // namespace korvel
