/*
 * Keeps a text as one block of bytes with views of its lines over it. Load fills it from a file
 * and SetLines from lines in memory; either way a finished snapshot replaces text_, so copies that
 * share the former one keep their lines.
 */
#include "runtime/QuestText.h"

#include "base/FileName.h"
#include "base/Files.h"
#include "base/Text.h"

namespace korvel {
namespace {

constexpr std::size_t kRecentFiles = 4;

// The text ends at its first zero byte.
std::string ReadTextBytes(const std::string& path, FolderListings* listings) {
    std::string bytes = ReadFileBytes(SystemPath::FromHost(path, listings));
    const std::size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.resize(zero);
    return bytes;
}

}  // namespace

void QuestText::Load(const std::string& path, FolderListings* listings) {
    std::string bytes = ReadTextBytes(path, listings);
    // A hit keeps its place in the list, so the entry dropped at the end is the one built longest
    // ago, not the one used longest ago.
    for (std::size_t i = 0; i < recent_.size(); ++i) {
        if (recent_[i]->path == path && recent_[i]->bytes == bytes) {
            text_ = recent_[i];
            return;
        }
    }
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->path = path;
    snapshot->bytes = std::move(bytes);
    // Split only once the bytes are in their final place: the views point into the snapshot's own
    // string.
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
    // The lines stand end to end with nothing between them: "ab" and "c" give the bytes "abc" and
    // views at offsets 0 and 2.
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

// Needs i below size(), which also rules out a null text_.
std::string_view QuestText::operator[](std::size_t i) const { return text_->lines[i]; }

std::vector<std::string> QuestText::Lines() const {
    std::vector<std::string> lines;
    if (!text_) return lines;
    lines.reserve(text_->lines.size());
    for (std::string_view line : text_->lines) lines.emplace_back(line);
    return lines;
}

std::string_view TrimLine(std::string_view line) {
    // Without the casts, bytes above 127 would be negative where char is signed and be trimmed as
    // blanks.
    std::size_t begin = 0, end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
    return line.substr(begin, end - begin);
}

}  // namespace korvel
