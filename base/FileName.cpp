#include "base/FileName.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "base/Codec.h"
#include "base/FolderNames.h"
#include "base/PathNames.h"

namespace korvel {
namespace {

bool IsAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string ToSystemSpelling(std::string_view hostName) {
    std::string path = IsAscii(hostName) ? std::string(hostName) : QuestCodec().toUtf8(hostName);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<std::string_view> SplitHostName(std::string_view hostName) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= hostName.size(); ++i) {
        if (i == hostName.size() || hostName[i] == '/' || hostName[i] == '\\') {
            parts.push_back(hostName.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Quests made on Windows name their files in any letter case. Each folder on the way
// is taken as written when it is there, else as the entry that differs only in case;
// from the first part that matches nothing the rest stays as written, so a file about
// to be created gets the folder that is there and its own name.
std::string FindInAnyCase(std::string_view hostName, FolderListings* listings) {
    const std::vector<std::string_view> parts = SplitHostName(hostName);
    std::string path;
    bool found = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        std::string spelt = ToSystemSpelling(part);
        if (found && !part.empty() && part != "." && part != ".." && !Exists(path + spelt)) {
            std::string entry = listings ? listings->Find(path, part) : FindInFolderOnce(path, part);
            if (entry.empty()) found = false; else spelt = std::move(entry);
        }
        path += spelt;
        if (i + 1 < parts.size()) path += '/';
    }
    return path;
}

}  // namespace

SystemPath SystemPath::FromHost(std::string_view hostName, FolderListings* listings) {
    std::string path = ToSystemSpelling(hostName);
    if (path.empty() || Exists(path)) return SystemPath(std::move(path));
    return SystemPath(FindInAnyCase(hostName, listings));
}

SystemPath SystemPath::FromHost(std::string_view hostName, std::string_view folder, FolderListings* listings) {
    if (IsAbsoluteName(hostName) || hostName.empty() || folder.empty()) return FromHost(hostName, listings);
    std::string joined(folder);
    if (joined.back() != '/' && joined.back() != '\\') joined += '/';
    const std::string start = ToSystemSpelling(joined);
    joined += hostName;
    SystemPath path = FromHost(joined, listings);
    if (path.path_.compare(0, start.size(), start) == 0) path.named_ = start.size();
    return path;
}

SystemPath SystemPath::FromSystem(std::string_view systemName) {
    return SystemPath(std::string(systemName));
}

std::string SystemPath::ToHost() const {
    const std::string_view named = shown_.empty() ? std::string_view(path_).substr(named_) : std::string_view(shown_);
    return IsAscii(named) ? std::string(named) : QuestCodec().fromUtf8(named);
}

SystemPath SystemPath::StandingIn(std::string systemPath) const {
    SystemPath copy(std::move(systemPath));
    copy.shown_ = shown_.empty() ? path_.substr(named_) : shown_;
    return copy;
}

std::string HostName(std::string_view systemName) { return SystemPath::FromSystem(systemName).ToHost(); }

}  // namespace korvel
