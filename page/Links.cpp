#include "page/Links.h"

#include <utility>

namespace korvel {

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0, hit;
    while ((hit = text.find(from, start)) != std::string::npos) {
        out.append(text, start, hit - start).append(to);
        start = hit + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

// One table for both directions, in the order of escaping: "&" first.
const std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&apos;"}};

}  // namespace

std::string EscapeEntities(std::string_view text) {
    std::string out(text);
    for (const auto& [plain, entity] : kEntities) out = ReplaceAll(std::move(out), plain, entity);
    return out;
}

std::string UnescapeEntities(std::string_view text) {
    std::string out(text);
    for (auto it = std::rbegin(kEntities); it != std::rend(kEntities); ++it)
        out = ReplaceAll(std::move(out), it->second, it->first);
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
