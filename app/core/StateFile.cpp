#include "app/core/StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "app/core/StateFolder.h"
#include "base/FileDescriptor.h"
#include "base/FileName.h"

namespace korvel {
namespace {

const char kFileName[] = "state.stat";

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw std::runtime_error(what + " " + HostName(path) + ": " + std::strerror(error));
}

void MakeFolders(const std::string& folder) {
    for (std::size_t i = 1; i < folder.size(); ++i) {
        if (folder[i] != '/') continue;
        std::string part = folder.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            Fail("Cannot create the folder", part, errno);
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
        if (n < 0) Fail("Cannot read", path, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void PutRecord(unsigned char* out, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

void WriteAll(int fd, const unsigned char* data, std::size_t size, const std::string& path) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail("Cannot write", path, errno);
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

SystemPath StateFilePath(const std::string& programDir) {
    return SystemPath::FromSystem(StateFolderFor(programDir) + kFileName);
}

void ApplyStateFile(const SystemPath& file, Shell& shell) {
    const std::string& path = file.str();
    // Opened for writing too, as the file has always been: a file the player may
    // not replace at close is reported now rather than silently never updated.
    // Not blocking, so that a pipe is told from a file before any read waits on it.
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) Fail("Cannot open", path, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) Fail("Cannot read", path, errno);
    if (!S_ISREG(st.st_mode)) throw std::runtime_error("Cannot read " + file.ToHost() + ": Not a regular file");
    unsigned char data[16];
    if (ReadUpTo(fd.get(), data, sizeof data, path) < sizeof data)
        throw std::runtime_error("Read beyond the end of the file " + file.ToHost());
    WindowBounds bounds;
    bounds.top = RecordAt(data);
    bounds.left = RecordAt(data + 4);
    bounds.width = RecordAt(data + 8);
    bounds.height = RecordAt(data + 12);
    shell.SetBounds(FitOnScreen(bounds, shell.AvailableBounds()));
}

void WriteStateFile(const SystemPath& file, const WindowBounds& bounds) {
    const std::string& path = file.str();
    std::string folder = path.substr(0, path.rfind('/') + 1);
    MakeFolders(folder);
    std::string temp = path + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) Fail("Cannot create", temp, errno);
    unsigned char data[16];
    PutRecord(data, bounds.top);
    PutRecord(data + 4, bounds.left);
    PutRecord(data + 8, bounds.width);
    PutRecord(data + 12, bounds.height);
    try {
        WriteAll(fd.get(), data, sizeof data, temp);
        if (::fsync(fd.get()) != 0) Fail("Cannot write", temp, errno);
        if (::close(fd.release()) != 0) Fail("Cannot write", temp, errno);
        ::chmod(temp.c_str(), 0644);
        if (::rename(temp.c_str(), path.c_str()) != 0) Fail("Cannot replace", path, errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
}

}  // namespace korvel
