#include "app/core/StateFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "app/core/StateFolder.h"
#include "base/Ascii.h"
#include "base/AtomicFile.h"
#include "base/FileDescriptor.h"
#include "base/FileName.h"
#include "base/ProgramError.h"

namespace korvel {
namespace {

const char kFileName[] = "state.stat";

[[noreturn]] void Fail(ProgramText what, const std::string& path, int error) {
    throw ProgramError({what, {HostName(path), std::string(std::strerror(error))}});
}

void MakeFolders(const std::string& folder) {
    for (std::size_t i = 1; i < folder.size(); ++i) {
        if (folder[i] != '/') continue;
        std::string part = folder.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            Fail(ProgramText::CannotCreateFolder, part, errno);
    }
}

std::int32_t RecordAt(const unsigned char* b) {
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                     std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
}

// Up to size bytes; fewer only at the end of the file.
std::size_t ReadUpTo(int fd, unsigned char* out, std::size_t size, const std::string& path) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(ProgramText::CannotRead, path, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// Earlier players wrote the file through a mkstemp name ("state.stat.XXXXXX") and left
// one behind at every write they did not finish. One a minute old is no write going on.
bool IsEarlierTemporary(const char* name) {
    constexpr std::size_t size = sizeof kFileName - 1, random = 6;
    if (std::strncmp(name, kFileName, size) != 0 || name[size] != '.' || std::strlen(name) != size + 1 + random)
        return false;
    return std::all_of(name + size + 1, name + size + 1 + random,
                       [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); });
}

void RemoveEarlierTemporaries(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsEarlierTemporary(entry->d_name)) continue;
        const std::string path = folder + entry->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::time(nullptr) - st.st_mtime > 60)
            ::unlink(path.c_str());
    }
}

void PutRecord(char* out, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (8 * i));
}

}  // namespace

SystemPath StateFilePath(const std::string& programDir) {
    return SystemPath::FromSystem(StateFolderFor(programDir) + kFileName);
}

void ApplyStateFile(const SystemPath& file, Window& window) {
    const std::string& path = file.str();
    // Opened for writing too, as the file has always been: a file the player may
    // not replace at close is reported now rather than silently never updated.
    // Not blocking, so that a pipe is told from a file before any read waits on it.
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) Fail(ProgramText::CannotOpen, path, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) Fail(ProgramText::CannotRead, path, errno);
    if (!S_ISREG(st.st_mode)) throw ProgramError({ProgramText::CannotRead, {file.ToHost(), ProgramText::NotRegularFile}});
    unsigned char data[16];
    if (ReadUpTo(fd.get(), data, sizeof data, path) < sizeof data)
        throw ProgramError({ProgramText::ReadBeyondEnd, {file.ToHost()}});
    WindowBounds bounds;
    bounds.top = RecordAt(data);
    bounds.left = RecordAt(data + 4);
    bounds.width = RecordAt(data + 8);
    bounds.height = RecordAt(data + 12);
    window.SetBounds(FitOnScreen(bounds, window.AvailableBounds()));
}

void WriteStateFile(const SystemPath& file, const WindowBounds& bounds) {
    const std::string& path = file.str();
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    MakeFolders(folder);
    RemoveEarlierTemporaries(folder.empty() ? "./" : folder);
    char data[16];
    PutRecord(data, bounds.top);
    PutRecord(data + 4, bounds.left);
    PutRecord(data + 8, bounds.width);
    PutRecord(data + 12, bounds.height);
    ReplaceFile(file, std::string_view(data, sizeof data));
}

}  // namespace korvel
