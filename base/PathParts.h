#pragma once
// Host names are split at "/"; names that quests write with "\\" split there too.
#include <string>
#include <string_view>

namespace korvel {

// Everything up to and including the last "/" or "\\" (empty when there is none).
std::string FolderPart(std::string_view path);
// Everything after the last "/", "\\" or ":".
std::string FileNamePart(std::string_view path);
// The folder of the running program (a host name), ending in "/".
std::string ProgramDir();

}  // namespace korvel
