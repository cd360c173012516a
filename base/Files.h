#pragma once
// Reading and looking for files by their system spelling; messages name the file by
// its host name, so the window shows it as the quest wrote it.
#include <cstddef>
#include <string>

#include "base/FileName.h"

namespace korvel {

// Something of that name is there, a folder too.
bool FileExists(const SystemPath& path);
bool FolderExists(const SystemPath& path);
// Files read whole (quest text, scripts, the intro page) are at most this large.
inline constexpr std::size_t kMaxReadFileSize = std::size_t{256} << 20;

// Whether the name is a regular file (following symbolic links), without opening it.
bool IsRegularFile(const SystemPath& path);
// The whole file. Throws std::runtime_error naming the file when it cannot be read,
// is no regular file (a device or a pipe has no end, and a pipe would wait for a
// writer) or holds more than kMaxReadFileSize bytes.
std::string ReadFileBytes(const SystemPath& path);

}  // namespace korvel
