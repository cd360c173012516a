#pragma once
// Paths are split and joined at "/"; names that quests write with "\\" are accepted too.
#include <string>
#include <string_view>

namespace korvel {

// Everything up to and including the last "/" or "\\" (empty when there is none).
std::string FolderPart(std::string_view path);
// Everything after the last "/", "\\" or ":".
std::string FileNamePart(std::string_view path);
// A host name as the file system spells it, with "\\" turned into "/": for opening files.
std::string LocalPath(std::string_view name);
// The folder of the running program (a host name), ending in "/".
std::string ProgramDir();

}  // namespace korvel
