#include "page/Links.h"

#include <utility>

#include "base/Text.h"

namespace korvel {

namespace {

// One table for both directions, in the order of escaping: "&" first.
const std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}};

}  // namespace

// Most targets hold none of the characters: they come back as they are, in one pass.
std::string EscapeEntities(std::string_view text) {
    if (text.find_first_of("&<>\"'") == std::string_view::npos) return std::string(text);
    std::string out(text);
    for (const auto& [plain, entity] : kEntities) out = ReplaceAll(out, plain, entity);
    return out;
}

std::string UnescapeEntities(std::string_view text) {
    if (text.find('&') == std::string_view::npos) return std::string(text);
    std::string out(text);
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
