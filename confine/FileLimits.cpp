// Landlock handles more rights with each ABI version, and a ruleset must name only the
// rights its kernel knows: so what is handled and granted is worked out from the version
// the kernel reports. Rights a later ABI adds are defined here when the system's header
// predates them; an ABI above the last one known here handles all of them.
#include "confine/FileLimits.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/FileDescriptor.h"
#include "confine/RunningNeeds.h"

#ifndef LANDLOCK_ACCESS_FS_REFER
#define LANDLOCK_ACCESS_FS_REFER (1ULL << 13)  // ABI 2
#endif
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)  // ABI 3
#endif
#ifndef LANDLOCK_ACCESS_FS_IOCTL_DEV
#define LANDLOCK_ACCESS_FS_IOCTL_DEV (1ULL << 15)  // ABI 5
#endif
#ifndef LANDLOCK_ACCESS_NET_BIND_TCP
#define LANDLOCK_ACCESS_NET_BIND_TCP (1ULL << 0)  // ABI 4
#define LANDLOCK_ACCESS_NET_CONNECT_TCP (1ULL << 1)
#endif
#ifndef LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET
#define LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET (1ULL << 0)  // ABI 6
#define LANDLOCK_SCOPE_SIGNAL (1ULL << 1)
#endif
#ifndef LANDLOCK_RESTRICT_SELF_TSYNC
#define LANDLOCK_RESTRICT_SELF_TSYNC (1U << 3)  // ABI 8: every thread of the process
#endif

namespace korvel::confine {
namespace {

// The ruleset's attributes as the newest ABI known here has them; an older kernel is
// given the leading part it knows (its size grew with ABI 4 and ABI 6).
struct RulesetAttributes {
    std::uint64_t handledFs = 0;
    std::uint64_t handledNet = 0;
    std::uint64_t scoped = 0;
};

std::size_t AttributesSize(int abi) {
    if (abi < 4) return sizeof(std::uint64_t);
    if (abi < 6) return 2 * sizeof(std::uint64_t);
    return sizeof(RulesetAttributes);
}

const std::uint64_t kReadFile = LANDLOCK_ACCESS_FS_READ_FILE;
const std::uint64_t kReadFolder = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;

std::uint64_t HandledFs(int abi) {
    std::uint64_t rights = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;  // ABI 1: execute to symbolic links
    if (abi >= 2) rights |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3) rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    if (abi >= 5) rights |= LANDLOCK_ACCESS_FS_IOCTL_DEV;
    return rights;
}

// What the writable folders allow: reading, writing and replacing files (a new name,
// then a rename over the old one), making and removing folders. No devices, pipes,
// sockets or links are made; nothing is executed.
std::uint64_t WritableFolder(int abi) {
    std::uint64_t rights = kReadFolder | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                           LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_DIR |
                           LANDLOCK_ACCESS_FS_MAKE_REG;
    if (abi >= 2) rights |= LANDLOCK_ACCESS_FS_REFER;
    if (abi >= 3) rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    return rights;
}

std::uint64_t WritableFile(int abi) {
    std::uint64_t rights = kReadFile | LANDLOCK_ACCESS_FS_WRITE_FILE;
    if (abi >= 3) rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    return rights;
}

std::string Failure(const char* call) { return std::string("Landlock: ") + call + ": " + std::strerror(errno); }

// Rights on a file are the file's own only (the kernel refuses folder rights there).
// A name that is not there is passed over: false only for a rule the kernel refused.
bool AddRule(int ruleset, const SystemPath& name, std::uint64_t folderRights, std::uint64_t fileRights,
             std::string& why) {
    FileDescriptor fd(::open(name.c_str(), O_PATH | O_CLOEXEC));
    if (fd.get() < 0) return true;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return true;
    landlock_path_beneath_attr rule{};
    rule.allowed_access = S_ISDIR(st.st_mode) ? folderRights : fileRights;
    rule.parent_fd = fd.get();
    if (::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0) return true;
    why = Failure("landlock_add_rule") + " (" + name.str() + ")";
    return false;
}

bool AddRules(int ruleset, const Confinement& confinement, int abi, std::string& why) {
    const RunningNeeds needs = NeedsToRun();
    for (const auto* list : {&needs.readable, &confinement.readable})
        for (const SystemPath& name : *list)
            if (!AddRule(ruleset, name, kReadFolder, kReadFile, why)) return false;
    for (const auto* list : {&needs.writable, &confinement.writable})
        for (const SystemPath& name : *list)
            if (!AddRule(ruleset, name, WritableFolder(abi), WritableFile(abi), why)) return false;
    return true;
}

// Threads of the process, this one included; 0 when /proc does not say.
int ThreadCount() {
    DIR* folder = ::opendir("/proc/self/task");
    if (!folder) return 0;
    int count = 0;
    while (const dirent* entry = ::readdir(folder))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(folder);
    return count;
}

}  // namespace

int LandlockAbi(std::string* why) {
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi > 0) return int(abi);
    if (why) {
        if (errno == ENOSYS) *why = "Landlock: this kernel has none";
        else if (errno == EOPNOTSUPP) *why = "Landlock: turned off in this kernel";
        else *why = Failure("landlock_create_ruleset");
    }
    return 0;
}

FileLimitsApplied LimitFiles(const Confinement& confinement) {
    FileLimitsApplied applied;
    int abi = LandlockAbi(&applied.why);
    if (abi == 0) return applied;
    if (confinement.landlockAbiAtMost > 0 && confinement.landlockAbiAtMost < abi) abi = confinement.landlockAbiAtMost;
    RulesetAttributes attributes;
    attributes.handledFs = HandledFs(abi);
    // No TCP port is bound or connected to, no abstract socket reached and no process
    // signalled outside the confinement, where the kernel can say so.
    if (abi >= 4) attributes.handledNet = LANDLOCK_ACCESS_NET_BIND_TCP | LANDLOCK_ACCESS_NET_CONNECT_TCP;
    if (abi >= 6) attributes.scoped = LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET | LANDLOCK_SCOPE_SIGNAL;
    FileDescriptor ruleset(int(::syscall(SYS_landlock_create_ruleset, &attributes, AttributesSize(abi), 0)));
    if (ruleset.get() < 0) {
        applied.why = Failure("landlock_create_ruleset");
        return applied;
    }
    if (!AddRules(ruleset.get(), confinement, abi, applied.why)) return applied;
    const bool allThreads = abi >= 8;
    const int threads = allThreads ? 0 : ThreadCount();
    if (::syscall(SYS_landlock_restrict_self, ruleset.get(), allThreads ? LANDLOCK_RESTRICT_SELF_TSYNC : 0) != 0) {
        applied.why = Failure("landlock_restrict_self");
        return applied;
    }
    applied.abi = abi;
    applied.threadsLeftOut = threads > 1 ? threads - 1 : 0;
    return applied;
}

}  // namespace korvel::confine
