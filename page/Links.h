#pragma once
#include <string>
#include <string_view>

namespace korvel {

// & < > " ' as entities, the ampersand first.
std::string EscapeEntities(std::string_view text);
// The reverse, in the reverse order: &apos; &quot; &gt; &lt; and last &amp;.
std::string UnescapeEntities(std::string_view text);
// "<a href=\"" (or "<a href=\":" for code links) + escaped target + "\">" + label + "</a>".
std::string LinkHtml(std::string_view target, std::string_view label, bool codeLink);

}  // namespace korvel
