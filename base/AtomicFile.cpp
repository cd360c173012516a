#include "base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "base/Ascii.h"
#include "base/FileDescriptor.h"

namespace korvel {
namespace {

const char kTag[] = ".korvel-";
const char kSuffix[] = ".tmp";
constexpr std::size_t kRandomDigits = 16;
// A write takes far less; a file this old is abandoned whoever made it (a writer in
// another process namespace, whose id means nothing here).
constexpr std::time_t kAbandonedAfterSeconds = 10 * 60;

struct Target {
    std::string folder;  // empty, or ending in "/"
    std::string name;
};

Target Split(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string FolderToOpen(const Target& target) { return target.folder.empty() ? "." : target.folder; }

std::uint64_t RandomNumber() {
    std::uint64_t n = 0;
    if (::getrandom(&n, sizeof n, GRND_NONBLOCK) == sizeof n) return n;
    // Without the kernel's randomness the clock does: a name taken already is tried again.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000000007u ^ std::uint64_t(now.tv_nsec);
}

std::string TemporaryName(const Target& target) {
    char id[64];
    std::snprintf(id, sizeof id, "%ld-%016llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(RandomNumber()));
    return target.folder + target.name + kTag + id + kSuffix;
}

// The process id in entry when it is a temporary name of the target name's; else 0.
pid_t WriterOf(const char* entry, const std::string& name) {
    const std::size_t tag = sizeof kTag - 1, suffix = sizeof kSuffix - 1;
    if (std::strncmp(entry, name.c_str(), name.size()) != 0) return 0;
    const char* id = entry + name.size();
    if (std::strncmp(id, kTag, tag) != 0 || !IsAsciiDigit(id[tag])) return 0;
    char* end = nullptr;
    const long pid = std::strtol(id + tag, &end, 10);
    if (*end != '-' || std::strlen(end) != 1 + kRandomDigits + suffix) return 0;
    for (std::size_t i = 1; i <= kRandomDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(end[i]))) return 0;
    return std::strcmp(end + 1 + kRandomDigits, kSuffix) == 0 && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

bool Abandoned(const std::string& path, pid_t writer) {
    if (::kill(writer, 0) != 0 && errno == ESRCH) return true;
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && std::time(nullptr) - st.st_mtime > kAbandonedAfterSeconds;
}

// What writers of this target that were killed or lost their power left.
void RemoveAbandoned(const Target& target) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(FolderToOpen(target).c_str()), ::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        const pid_t writer = WriterOf(entry->d_name, target.name);
        if (writer == 0) continue;
        const std::string path = target.folder + entry->d_name;
        if (Abandoned(path, writer)) ::unlink(path.c_str());
    }
}

int CreateTemporary(const Target& target, std::string& temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = TemporaryName(target);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the bytes, flushes them to the disk and closes the file: 0, or errno.
int FillTemporary(FileDescriptor& fd, const std::string& target, std::string_view bytes) {
    struct stat st;
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd.get(), st.st_mode & 07777);
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return errno;
    return ::close(fd.release()) == 0 ? 0 : errno;
}

// The rename reaches the disk only with its folder. A file system that cannot flush a
// folder says EINVAL; the new file stands then as it does anywhere else.
int FlushFolder(const Target& target) {
    FileDescriptor fd(::open(FolderToOpen(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return errno;
    return ::fsync(fd.get()) == 0 || errno == EINVAL ? 0 : errno;
}

}  // namespace

FileWriteError::FileWriteError(const SystemPath& target, int error)
    : ProgramError({ProgramText::CannotWrite, {target.ToHost(), std::string(std::strerror(error))}}),
      reason_(std::strerror(error)) {}

void ReplaceFile(const SystemPath& path, std::string_view bytes) {
    const Target target = Split(path.str());
    RemoveAbandoned(target);
    std::string temporary;
    FileDescriptor fd(CreateTemporary(target, temporary));
    if (fd.get() < 0) {
        const int error = errno;
        throw FileWriteError(path, error);
    }
    int error = FillTemporary(fd, path.str(), bytes);
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw FileWriteError(path, error);
    }
    error = FlushFolder(target);
    if (error != 0) throw FileWriteError(path, error);
}

}  // namespace korvel
