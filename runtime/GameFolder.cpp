#include "runtime/GameFolder.h"

#include <unistd.h>

#include <cstdlib>

#include "base/PathParts.h"

namespace korvel {
namespace {

bool IsAbsolute(std::string_view name) { return !name.empty() && (name[0] == '/' || name[0] == '\\'); }

// A host name ending in "/"; empty when the folder cannot be had.
std::string CurrentFolder() {
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return {};
    std::string folder = HostName(cwd);
    std::free(cwd);
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

// "/" between folders, as the page's base folder wants it.
void GameFolder::SetToFolderOf(std::string_view file) {
    folder_ = FolderPart(file);
    for (char& c : folder_)
        if (c == '\\') c = '/';
}

std::string GameFolder::HostName(std::string_view name) const {
    if (name.empty() || IsAbsolute(name)) return std::string(name);
    const std::string folder = folder_.empty() ? CurrentFolder() : folder_;
    return folder + std::string(name);
}

}  // namespace korvel
