/*
 * Small helpers for byte strings: replacing text, splitting and rejoining lines, and reading hex
 * digits.
 */
#include "base/Text.h"

namespace korvel {

// Goes left to right and never searches inserted text again: "aaa" with "aa" replaced by "b" gives
// "ba". The text sought must not be empty, as its length moves the search on.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0, hit;
    while ((hit = text.find(from, start)) != std::string_view::npos) {
        out.append(text, start, hit - start).append(to);
        start = hit + from.size();
    }
    return out.append(text, start, std::string_view::npos);
}

// The lines are views into text, so its storage must outlive them. A final line break adds no
// empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && text[end] != '\n' && text[end] != '\r') ++end;
        lines.push_back(text.substr(start, end - start));
        // Takes "\r\n" as one break; otherwise it would yield an extra empty line.
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

std::string JoinLinesWithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::string_view line : SplitLines(text)) out.append(line).append("\r\n");
    return out;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace korvel
