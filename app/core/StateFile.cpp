#include "app/core/StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "base/FileName.h"

namespace korvel {
namespace {

const char kFileName[] = "state.stat";

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw std::runtime_error(what + " " + HostName(path) + ": " + std::strerror(error));
}

std::string StateFolder() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/korvel/";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/state/korvel/";
}

void MakeFolders(const std::string& folder) {
    for (std::size_t i = 1; i < folder.size(); ++i) {
        if (folder[i] != '/') continue;
        std::string part = folder.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            Fail("Cannot create the folder", part, errno);
    }
}

// One 4-byte record; false at the end of the file.
bool ReadRecord(int fd, std::int32_t& value) {
    unsigned char b[4];
    std::size_t got = 0;
    while (got < sizeof b) {
        ssize_t n = ::read(fd, b + got, sizeof b - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    value = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                      std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
    return true;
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
    const std::string folder = SystemPath::FromHost(programDir).str();
    if (!folder.empty() && ::access(folder.c_str(), W_OK) == 0) return SystemPath::FromSystem(folder + kFileName);
    return SystemPath::FromSystem(StateFolder() + kFileName);
}

void ApplyStateFile(const SystemPath& file, Shell& shell) {
    const std::string& path = file.str();
    // Opened for writing too, as the file has always been: a file the player may
    // not replace at close is reported now rather than silently never updated.
    Fd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (fd.get() < 0) Fail("Cannot open", path, errno);
    int WindowBounds::*fields[] = {&WindowBounds::top, &WindowBounds::left,
                                   &WindowBounds::width, &WindowBounds::height};
    for (auto field : fields) {
        std::int32_t value = 0;
        if (!ReadRecord(fd.get(), value))
            throw std::runtime_error("Read beyond the end of the file " + file.ToHost());
        WindowBounds bounds = shell.Bounds();
        bounds.*field = value;
        shell.SetBounds(bounds);
    }
}

void WriteStateFile(const SystemPath& file, const WindowBounds& bounds) {
    const std::string& path = file.str();
    std::string folder = path.substr(0, path.rfind('/') + 1);
    MakeFolders(folder);
    std::string temp = path + ".XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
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
