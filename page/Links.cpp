/*
 * Swaps markup characters for entities and back, and builds anchors whose target is escaped that
 * way while the label goes in as given.
 */
#include "page/Links.h"

#include <utility>

#include "base/Text.h"

namespace korvel {

namespace {

// One table for both directions, in the order of escaping: "&" first.
const std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}};

}  // namespace

std::string EscapeEntities(std::string_view text) {
    std::string out(text);
    for (const auto& [plain, entity] : kEntities) out = ReplaceAll(out, plain, entity);
    return out;
}

std::string UnescapeEntities(std::string_view text) {
    std::string out(text);
    // Runs backwards so that "&amp;lt;" gives back "&lt;"; with the ampersand undone first, it
    // would go on to become "<".
    for (auto it = std::rbegin(kEntities); it != std::rend(kEntities); ++it)
        out = ReplaceAll(out, it->second, it->first);
    return out;
}

std::string LinkHtml(std::string_view target, std::string_view label, bool codeLink) {
    std::string html = codeLink ? "<a href=\":" : "<a href=\"";
    html += EscapeEntities(target);
    html += "\">";
    html += label;
    html += "</a>";
    return html;
}

}  // namespace korvel
