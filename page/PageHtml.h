#pragma once
// documentElement.innerHTML as a browser serialises it, written from the page walk
// (PageWalk.h) in one pass: the same text as InnerHtml for the pages the walk follows,
// at any depth, in time linear in the page.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

class PageIndex;

// Hands the text (quest code page) to `out` in pieces of some tens of kilobytes.
void WritePageHtml(std::string_view stream, const PageIndex& index, const std::optional<std::string>& hostBgColor,
                   const std::function<void(std::string_view)>& out);

}  // namespace korvel
