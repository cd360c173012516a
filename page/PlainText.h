#pragma once
// The page as plain text, the way a reader sees it: what korvel-cli's expect compares
// and its interactive view shows, and what the transcript writes down.
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class PageDocument;

struct PlainPage {
    std::string text;                // UTF-8; each line ends in "\n"
    std::vector<std::string> links;  // hrefs of the live links in document order, quest bytes
};

// The page as its walk meets it (page/PageWalk.h), in one pass whatever its depth.
// Text nodes with runs of white space collapsed, <br> and block elements as line
// breaks, script and style left out, entities decoded, no-break spaces as blanks.
// With numberLinks every live link (an anchor with an href) reads "[n] label", n
// counting from 1.
PlainPage RenderPlainText(const PageDocument& page, bool numberLinks);
// The same for a page written as `html` (quest code page).
PlainPage RenderPlainText(std::string_view html, bool numberLinks);

}  // namespace korvel
