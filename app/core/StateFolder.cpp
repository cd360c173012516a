/*
 * Chooses between the program's own folder and one under the user's state directory. It creates
 * nothing and remembers nothing: each call looks at the folder and the environment again.
 */
#include "app/core/StateFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "base/FileName.h"

namespace korvel {
namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string UserStateFolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // An empty or relative XDG_STATE_HOME is passed over, so the result does not depend on the
    // current directory through it.
    if (xdg && *xdg == '/') return std::string(xdg) + "/korvel/";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/state/korvel/";
}

}  // namespace

bool IsInstalledFolder(const std::string& folder) {
    return EndsWith(folder, "/share/korvel/") || StartsWith(folder, "/usr/");
}

std::string StateFolderFor(const std::string& programDir) {
    std::string folder = SystemPath::FromHost(programDir).str();
    // The slash must come before the test below: "/opt/share/korvel" matches the installed layout
    // only as "/opt/share/korvel/".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (!folder.empty() && !IsInstalledFolder(folder) && ::access(folder.c_str(), W_OK) == 0) return folder;
    return UserStateFolder();
}

}  // namespace korvel
