#pragma once
// What the HTML tree builder knows about an element by its (lower-case) name.
#include <optional>
#include <string>
#include <string_view>

#include "page/HtmlTokenizer.h"

namespace korvel {

// Has no end tag and no children.
bool IsVoidElement(std::string_view name);
// The parser's "special" category: an end tag does not close across them.
bool IsSpecialElement(std::string_view name);
// Opened again after a block closed it while its end tag was still to come.
bool IsFormattingElement(std::string_view name);
// Starting one closes an open paragraph.
bool ClosesParagraph(std::string_view name);
// Goes into the head while the head is open.
bool IsHeadContent(std::string_view name);
// Ends svg or math content when its start tag appears inside it.
bool BreaksOutOfForeignContent(std::string_view name);
bool IsHeading(std::string_view name);
// Whose contents the parser reads as text (scripting on, as in the view).
std::optional<HtmlTokenizer::TextMode> TextModeOf(std::string_view name);
// Whose text is not decoded and not escaped again (raw text and script data).
bool HasRawText(std::string_view name);

// svg's mixed-case names for what the tokenizer gives in lower case.
std::string SvgElementName(std::string_view lower);
std::string SvgAttributeName(std::string_view lower);

}  // namespace korvel
