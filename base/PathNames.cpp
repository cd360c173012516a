/*
 * Names are cut into parts by Parts and put together again by Join, with "/" between them.
 * LexicalName is the two in a row, ResolveName and AbsoluteName end in it, and RelativeName
 * compares the part lists of two names. The disk is not asked, so a ".." after a symbolic link
 * takes back the link's name, not a folder of its target. UrlScheme stands apart and needs no
 * parts.
 */
#include "base/PathNames.h"

#include <vector>

#include "base/Ascii.h"

namespace korvel {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The parts of a name; a ".." at the root of an absolute name stays at the root.
std::vector<std::string_view> Parts(std::string_view name) {
    // The parts are views into name, so its text must outlive them.
    std::vector<std::string_view> parts;
    const bool absolute = IsAbsoluteName(name);
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            // A ".." with nothing to take back is kept in a relative name: "a/../../b" gives
            // "../b", while "/a/../../b" gives "/b".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return parts;
}

std::string Join(const std::vector<std::string_view>& parts, std::size_t first, std::string start) {
    for (std::size_t i = first; i < parts.size(); ++i) {
        if (i > first) start += '/';
        start += parts[i];
    }
    return start;
}

}  // namespace

bool IsAbsoluteName(std::string_view name) { return !name.empty() && IsSeparator(name.front()); }

std::string LexicalName(std::string_view name) {
    const std::vector<std::string_view> parts = Parts(name);
    if (IsAbsoluteName(name)) return Join(parts, 0, "/");
    return Join(parts, 0, "");
}

std::string ResolveName(std::string_view name, std::string_view folder) {
    if (IsAbsoluteName(name) || folder.empty()) return LexicalName(name);
    std::string joined(folder);
    joined += '/';
    joined += name;
    return LexicalName(joined);
}

std::string AbsoluteName(std::string_view name, std::string_view currentDir) {
    if (!IsAbsoluteName(name) && !IsAbsoluteName(currentDir)) return {};
    return ResolveName(name, currentDir);
}

std::string RelativeName(std::string_view file, std::string_view folder) {
    const std::vector<std::string_view> fileParts = Parts(file);
    const std::vector<std::string_view> folderParts = Parts(folder);
    std::size_t common = 0;
    while (common < fileParts.size() && common < folderParts.size() &&
           fileParts[common] == folderParts[common])
        ++common;
    // With no shared part, or when file is folder itself or a folder above it, the absolute name
    // is given.
    if (common == 0 || common == fileParts.size()) return Join(fileParts, 0, "/");
    std::string climb;
    // One "../" for each folder part past the shared ones: "/g/a/x.png" from "/g/b/c" gives
    // "../../a/x.png".
    for (std::size_t i = common; i < folderParts.size(); ++i) climb += "../";
    return Join(fileParts, common, climb);
}

std::string UrlScheme(std::string_view address) {
    std::string scheme;
    for (char c : address) {
        if (c == ':') return scheme;
        const bool later = IsAsciiDigit(c) || c == '+' || c == '-' || c == '.';
        // A digit or sign cannot come first, and a "/" before any ":" means there is no scheme.
        if (!IsAsciiLetter(c) && (scheme.empty() || !later)) return {};
        scheme += AsciiLower(c);
    }
    return {};
}

}  // namespace korvel
