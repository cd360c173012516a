#pragma once
// Reading and looking for files by their system spelling; messages name the file by
// its host name, so the window shows it as the quest wrote it.
#include <string>

#include "base/FileName.h"

namespace korvel {

// Something of that name is there, a folder too.
bool FileExists(const SystemPath& path);
bool FolderExists(const SystemPath& path);
// The whole file. Throws std::runtime_error naming the file when it cannot be read.
std::string ReadFileBytes(const SystemPath& path);

}  // namespace korvel
