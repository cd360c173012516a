/*
 * Collects the paths a confined process still needs: a fixed list of system paths and the running
 * program's own folder to read, and /dev/null to write.
 */
#include "confine/RunningNeeds.h"

#include <limits.h>
#include <unistd.h>

#include <string>

namespace korvel::confine {
namespace {

// The folder of the running executable, links resolved.
SystemPath ProgramFolder() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the name is built from the returned size. With
    // /opt/game/player the last slash is at 9, giving /opt/game.
    const ssize_t size = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (size <= 0) return SystemPath();
    std::string name(path, std::size_t(size));
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? SystemPath() : SystemPath::FromSystem(name.substr(0, slash));
}

}  // namespace

RunningNeeds NeedsToRun() {
    RunningNeeds needs;
    for (const char* name : {"/usr", "/lib", "/lib64", "/etc/ld.so.cache", "/etc/localtime",
                             "/etc/timezone", "/etc/openal", "/etc/alsa", "/etc/asound.conf",
                             "/sys/devices/system/cpu", "/dev/zero", "/dev/urandom", "/dev/random"})
        needs.readable.push_back(SystemPath::FromSystem(name));
    // An empty result means the link gave no folder, so no rule is asked for.
    if (SystemPath program = ProgramFolder(); !program.empty()) needs.readable.push_back(program);
    needs.writable.push_back(SystemPath::FromSystem("/dev/null"));
    return needs;
}

}  // namespace korvel::confine
