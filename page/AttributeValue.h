#pragma once
#include <string>
#include <string_view>

namespace korvel {

// CR LF and CR as LF, as the parser reads every text and value.
std::string NormalizeLineEnds(std::string_view raw);

// An attribute value as written in the page (quest code page) to the value the
// browser's getAttribute gives: character references decoded, CR LF and CR as LF.
// Characters that a reference names but the code page lacks become '?'.
std::string DecodeAttributeValue(std::string_view raw);

// Text between tags as the parser reads it into a text node: references decoded (as
// in an attribute, '?' where the code page lacks the character), CR LF and CR as LF.
// In the body (`element` empty) NUL characters are dropped; in a title or textarea
// (`element` names it) they read as the code page's '?'.
std::string DecodeText(std::string_view raw, std::string_view element);

}  // namespace korvel
