#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include "base/FileDescriptor.h"
#include "base/ProgramError.h"

namespace korvel {
namespace {

const ProgramText kNotRegular = ProgramText::NotRegularFile;
const ProgramText kTooLarge = ProgramText::LargerThanLimit;
static_assert(kMaxReadFileSize == std::size_t{256} << 20, "kTooLarge names the limit");

[[noreturn]] void ThrowReadError(const SystemPath& path, MessagePart reason) {
    throw ProgramError({ProgramText::CannotReadFile, {path.ToHost(), std::move(reason)}});
}

}  // namespace

bool FileExists(const SystemPath& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool FolderExists(const SystemPath& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const SystemPath& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadFileBytes(const SystemPath& path) {
    // Not blocking: a pipe opened for reading would otherwise wait for a writer
    // before it can be told from a file. Regular files ignore the flag.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) ThrowReadError(path, std::string(std::strerror(errno)));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) ThrowReadError(path, std::string(std::strerror(errno)));
    if (!S_ISREG(st.st_mode)) ThrowReadError(path, kNotRegular);
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadFileSize) ThrowReadError(path, kTooLarge);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), block, sizeof block);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowReadError(path, std::string(std::strerror(errno)));
        }
        // A file that grows while it is read stops at the limit as well.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxReadFileSize) ThrowReadError(path, kTooLarge);
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace korvel
