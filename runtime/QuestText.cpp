#include "runtime/QuestText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "runtime/Paths.h"

namespace korvel {
namespace {

constexpr std::size_t kRecentFiles = 4;

[[noreturn]] void ThrowReadError(const std::string& path, int error) {
    throw std::runtime_error("Cannot read the file \"" + path + "\": " + std::strerror(error));
}

// The whole file in one read; the text ends at its first zero byte.
std::string ReadTextBytes(const std::string& path) {
    const int fd = ::open(LocalPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowReadError(path, errno);
    std::string bytes;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            ThrowReadError(path, error);
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.resize(zero);
    return bytes;
}

// Lines end at CR LF, LF or CR; a last line without an end still counts.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        lines.push_back(bytes.substr(start, end - start));
        if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void QuestText::Load(const std::string& path) {
    std::string bytes = ReadTextBytes(path);
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        if (recent_[i]->path == path && recent_[i]->bytes == bytes) {
            text_ = recent_[i];
            return;
        }
    }
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->path = path;
    snapshot->bytes = std::move(bytes);
    snapshot->lines = SplitLines(snapshot->bytes);
    text_ = snapshot;
    recent_.insert(recent_.begin(), text_);
    if (recent_.size() > kRecentFiles) recent_.pop_back();
}

void QuestText::SetLines(std::vector<std::string> lines) {
    auto snapshot = std::make_shared<Snapshot>();
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    snapshot->bytes.reserve(total);
    for (const std::string& line : lines) snapshot->bytes += line;
    std::size_t offset = 0;
    snapshot->lines.reserve(lines.size());
    const std::string_view bytes = snapshot->bytes;
    for (const std::string& line : lines) {
        snapshot->lines.push_back(bytes.substr(offset, line.size()));
        offset += line.size();
    }
    text_ = std::move(snapshot);
}

void QuestText::Clear() { text_.reset(); }

std::size_t QuestText::size() const { return text_ ? text_->lines.size() : 0; }

std::string_view QuestText::operator[](std::size_t i) const { return text_->lines[i]; }

std::vector<std::string> QuestText::Lines() const {
    std::vector<std::string> lines;
    if (!text_) return lines;
    lines.reserve(text_->lines.size());
    for (std::string_view line : text_->lines) lines.emplace_back(line);
    return lines;
}

std::string_view TrimLine(std::string_view line) {
    std::size_t begin = 0, end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
    return line.substr(begin, end - begin);
}

}  // namespace korvel
