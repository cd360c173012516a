#pragma once
// Reading and looking for files by their system spelling; messages name the file by
// its host name, so the window shows it as the quest wrote it.
#include <string>

#include "base/FileName.h"

namespace korvel {

bool FileExists(const SystemPath& path);
// The whole file. Throws std::runtime_error naming the file when it cannot be read.
std::string ReadFileBytes(const SystemPath& path);

}  // namespace korvel
