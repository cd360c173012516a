/*
 * Opens, tests, removes and renames files by name, but only beneath a given list of folders, each
 * held open as a descriptor. A name is first mapped to one of these folders and a path relative to
 * it, and the work is then done from the folder's descriptor, so that a link put in place after
 * the mapping cannot lead elsewhere. Opening asks the kernel to stay beneath the folder, or walks
 * the path part by part where it cannot. Removing and renaming open the parent folder and act on
 * the last part alone.
 */
#include "runtime/SandboxFolders.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace korvel {
namespace {

// The character after the root must be a slash or the end: "/games/a" holds "/games/a/x" but not
// "/games/ab".
bool Inside(const std::string& path, const std::string& root) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// The absolute name, relative names taken from the process's current folder as the
// library's own functions take them.
std::string Absolute(const char* name) {
    if (name[0] == '/') return name;
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) return {};
    // here[1] is zero only when the current folder is "/", which already ends in the slash.
    return std::string(here) + (here[1] ? "/" : "") + name;
}

int Fail(int error) {
    errno = error;
    return -1;
}

// Part by part from dirfd, following no link: for kernels without openat2.
int Walk(int dirfd, const std::string& relative, int flags, mode_t mode) {
    // A descriptor of its own for the start, so that the loop can close each one it leaves without
    // closing the caller's dirfd.
    int at = ::openat(dirfd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::size_t start = 0;
    while (at >= 0) {
        const std::size_t slash = relative.find('/', start);
        const std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") {
            ::close(at);
            return Fail(SandboxFolders::kOutside);
        }
        const bool last = slash == std::string::npos;
        const int next = last ? ::openat(at, part.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode)
                              : ::openat(at, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Taken at once, because the fstatat and close below may change errno.
        int error = errno;
        struct stat st;
        // A link where a part was: refused here (O_NOFOLLOW gives ELOOP, or ENOTDIR for a folder).
        if (next < 0 && ::fstatat(at, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            error = SandboxFolders::kOutside;
        ::close(at);
        if (last || next < 0) return next < 0 ? Fail(error) : next;
        at = next;
        start = slash + 1;
    }
    return -1;
}

}  // namespace

// A folder that cannot be resolved or opened is left out, so names beneath it are refused; with no
// folder left, every name is.
SandboxFolders::SandboxFolders(const std::vector<std::string>& folders) {
    for (const std::string& name : folders) {
        char real[PATH_MAX];
        if (!::realpath(name.c_str(), real)) continue;
        const int fd = ::open(real, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) folders_.push_back(Folder{real, fd});
    }
}

SandboxFolders::~SandboxFolders() {
    for (const Folder& folder : folders_) ::close(folder.fd);
}

// Resolves the links of the folder part only. The last part stays as written, so a file still to
// be created can be mapped, and a link can be removed or renamed itself. With the folder
// "/games/q", "/games/q/sub/a.txt" gives "sub/a.txt"; a name ending in a slash gives the last part
// ".".
const SandboxFolders::Folder* SandboxFolders::Map(const char* name, std::string& relative) const {
    const std::string path = name ? Absolute(name) : std::string();
    if (path.empty()) return nullptr;
    const std::size_t slash = path.rfind('/');
    const std::string folderName = slash == 0 ? "/" : path.substr(0, slash);
    const std::string leaf = slash + 1 < path.size() ? path.substr(slash + 1) : std::string(".");
    char real[PATH_MAX];
    if (!::realpath(folderName.c_str(), real)) return nullptr;  // where it is cannot be told
    const std::string folderPath = real;
    for (const Folder& folder : folders_) {
        if (!Inside(folderPath, folder.real)) continue;
        std::string below = folderPath.substr(folder.real == "/" ? 1 : folder.real.size());
        if (!below.empty() && below[0] == '/') below.erase(0, 1);
        relative = below.empty() ? leaf : below + "/" + leaf;
        return &folder;
    }
    return nullptr;
}

int SandboxFolders::OpenBeneath(const Folder& folder, const std::string& relative, int flags, mode_t mode) const {
    if (beforeOpen_) beforeOpen_();
    open_how how{};
    how.flags = static_cast<unsigned long long>(flags | O_CLOEXEC);
    // openat2 rejects a mode when no file is to be created, so it must be zero then.
    how.mode = (flags & O_CREAT) ? mode : 0;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = walkOnly_ ? -1 : ::syscall(SYS_openat2, folder.fd, relative.c_str(), &how, sizeof how);
    if (fd >= 0) return static_cast<int>(fd);
    if (walkOnly_ || errno == ENOSYS) return Walk(folder.fd, relative, flags, mode);
    if (errno == ELOOP) errno = kOutside;  // a magic link (/proc/self/...)
    return -1;
}

// Returns a descriptor the caller must close, or -1 with errno. There is one second try, through
// the resolved name; its result is final.
int SandboxFolders::Open(const char* name, int flags, mode_t mode) const {
    std::string relative;
    const Folder* folder = Map(name, relative);
    if (!folder) return Fail(kOutside);
    const int fd = OpenBeneath(*folder, relative, flags, mode);
    if (fd >= 0 || errno != kOutside) return fd;
    // A link written with an absolute target that stays in the folders: the kernel
    // refuses absolute targets beneath a folder, so the target is opened beneath again.
    char real[PATH_MAX];
    if (!::realpath(name, real)) return Fail(kOutside);
    folder = Map(real, relative);
    return folder ? OpenBeneath(*folder, relative, flags, mode) : Fail(kOutside);
}

// O_PATH tests the name without opening the file for reading or writing. A missing file still
// counts as held when its parent folder opens beneath, since it may be about to be created; other
// errors count as not held.
bool SandboxFolders::Holds(const char* name) const {
    const int fd = Open(name, O_PATH);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != ENOENT) return false;
    std::string leaf;
    const int parent = OpenParent(name, leaf);
    if (parent < 0) return false;
    ::close(parent);
    return true;
}

// Splits off the last part into leaf and opens the folder before it: "sub/a.txt" opens "sub" and
// leaves "a.txt", while "a.txt" alone opens the folder itself. The caller closes the descriptor.
int SandboxFolders::OpenParent(const char* name, std::string& leaf) const {
    std::string relative;
    const Folder* folder = Map(name, relative);
    if (!folder) return Fail(kOutside);
    const std::size_t slash = relative.rfind('/');
    leaf = slash == std::string::npos ? relative : relative.substr(slash + 1);
    if (leaf == "." || leaf == "..") return Fail(leaf == "." ? EINVAL : kOutside);
    return OpenBeneath(*folder, slash == std::string::npos ? "." : relative.substr(0, slash), O_PATH | O_DIRECTORY, 0);
}

int SandboxFolders::Remove(const char* name) const {
    std::string leaf;
    const int parent = OpenParent(name, leaf);
    if (parent < 0) return errno;
    int result = ::unlinkat(parent, leaf.c_str(), 0);
    // unlinkat without the flag refuses a folder with EISDIR; the second call removes it if it is
    // empty.
    if (result != 0 && errno == EISDIR) result = ::unlinkat(parent, leaf.c_str(), AT_REMOVEDIR);
    const int error = result == 0 ? 0 : errno;
    ::close(parent);
    return error;
}

// Both parents stay open until renameat is done, so each last part is looked up in the folder that
// was checked. Returns 0 or the error number, not -1.
int SandboxFolders::Rename(const char* from, const char* to) const {
    std::string fromLeaf, toLeaf;
    const int fromParent = OpenParent(from, fromLeaf);
    if (fromParent < 0) return errno;
    const int toParent = OpenParent(to, toLeaf);
    if (toParent < 0) {
        const int error = errno;
        ::close(fromParent);
        return error;
    }
    const int error = ::renameat(fromParent, fromLeaf.c_str(), toParent, toLeaf.c_str()) == 0 ? 0 : errno;
    ::close(fromParent);
    ::close(toParent);
    return error;
}

}  // namespace korvel
