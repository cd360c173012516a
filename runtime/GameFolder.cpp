/*
 * Keeps the folder of the last file set and resolves relative names against it, as text in
 * HostName or as a file, through any active overlay, in File.
 */
#include "runtime/GameFolder.h"

#include "base/PathNames.h"
#include "base/PathParts.h"
#include "runtime/FileOverlay.h"

namespace korvel {

// "/" between folders, as the page's base folder wants it.
void GameFolder::SetToFolderOf(std::string_view file) {
    folder_ = FolderPart(file);
    for (char& c : folder_)
        if (c == '\\') c = '/';
}

SystemPath GameFolder::File(std::string_view name) const {
    SystemPath file = DiskFile(name);
    return overlay_ && overlay_->on() ? overlay_->Redirect(file) : file;
}

std::string GameFolder::HostName(std::string_view name) const {
    if (name.empty() || IsAbsoluteName(name)) return std::string(name);
    // No separator is added, since folder_ already ends in "/".
    if (!folder_.empty()) return folder_ + std::string(name);
    const std::string current = CurrentDir();
    if (current.empty()) return std::string(name);
    // A current folder of "/" gives "/a.txt", not "//a.txt"; "/home" gives "/home/a.txt".
    return current + (current.back() == '/' ? "" : "/") + std::string(name);
}

}  // namespace korvel
