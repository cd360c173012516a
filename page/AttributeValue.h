#pragma once
#include <string>
#include <string_view>

namespace korvel {

// An attribute value as written in the page (quest code page) to the value the
// browser's getAttribute gives: character references decoded, CR LF and CR as LF.
// Characters that a reference names but the code page lacks become '?'.
std::string DecodeAttributeValue(std::string_view raw);

}  // namespace korvel
