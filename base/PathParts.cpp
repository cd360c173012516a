/*
 * Splits names at their last separator and finds the folders the program starts from. ProgramDir
 * takes the running executable's folder from ExecutableDir and lets ProgramDirFor choose by where
 * the intro page is found.
 */
#include "base/PathParts.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "base/FileName.h"
#include "base/Files.h"

namespace korvel {

std::string FolderPart(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash + 1));
}

std::string FileNamePart(std::string_view path) {
    // ":" cuts here but not in FolderPart: "c:a.png" gives "a.png", though its folder part is
    // empty.
    const std::size_t cut = path.find_last_of("/\\:");
    if (cut == std::string_view::npos) return std::string(path);
    return std::string(path.substr(cut + 1));
}

SystemPath CurrentFolder() {
    // Given no buffer, getcwd allocates one of the needed size, which is freed below once the name
    // is copied.
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return {};
    const SystemPath folder = SystemPath::FromSystem(cwd);
    std::free(cwd);
    return folder;
}

std::string CurrentDir() {
    const SystemPath folder = CurrentFolder();
    return folder.empty() ? std::string() : folder.ToHost();
}

std::string ExecutableDir() {
    char buffer[PATH_MAX];
    const ssize_t size = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (size <= 0) return "./";
    // readlink writes no ending zero, so the view takes its length from size.
    return HostName(FolderPart(std::string_view(buffer, static_cast<std::size_t>(size))));
}

std::string ProgramDirFor(const std::string& exeDir) {
    std::string dir = exeDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const auto holdsIntro = [](const std::string& folder) {
        return FileExists(SystemPath::FromHost(folder + "intro/intro.htm"));
    };
    if (holdsIntro(dir)) return dir;
    // The executable's folder is canonical (/proc/self/exe), so its parent is found by
    // cutting the last name rather than through "..".
    std::string parent = FolderPart(std::string_view(dir).substr(0, dir.size() - 1));
    if (parent.empty()) parent = dir + "../";
    const std::string shared = parent + "share/korvel/";
    if (holdsIntro(shared)) return shared;
    return dir;
}

std::string ProgramDir() {
    return ProgramDirFor(ExecutableDir());
}

}  // namespace korvel
