#pragma once
// Host names are split at "/"; names that quests write with "\\" split there too.
#include <string>
#include <string_view>

#include "base/FileName.h"

namespace korvel {

// Everything up to and including the last "/" or "\\" (empty when there is none).
std::string FolderPart(std::string_view path);
// Everything after the last "/", "\\" or ":".
std::string FileNamePart(std::string_view path);
// The current folder as the system names it, and as a host name; empty when it cannot
// be had.
SystemPath CurrentFolder();
std::string CurrentDir();
// The folder of the running executable (a host name), ending in "/".
std::string ExecutableDir();
// The program's folder (the intro page, the modules, the state file when writable)
// for an executable in exeDir, a host name ending in "/": exeDir itself when it holds
// intro/intro.htm (a build tree, an unpacked copy), else exeDir's "../share/korvel/"
// when that does (an installed program), else exeDir.
std::string ProgramDirFor(const std::string& exeDir);
// ProgramDirFor(ExecutableDir()): the one rule every front end follows.
std::string ProgramDir();

}  // namespace korvel
