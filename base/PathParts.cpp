#include "base/PathParts.h"

#include <unistd.h>

#include <climits>

#include "base/FileName.h"

namespace korvel {

std::string FolderPart(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

std::string FileNamePart(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\:");
    if (cut == std::string_view::npos) return std::string(path);
    return std::string(path.substr(cut + 1));
}

std::string ProgramDir() {
    char buffer[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (size <= 0) return "./";
    return HostName(FolderPart(std::string_view(buffer, static_cast<std::size_t>(size))));
}

}  // namespace korvel
