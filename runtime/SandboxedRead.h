#pragma once
// A file the host reads on a quest's word (include, proc) with the sandbox on: the
// name is opened now beneath the sandbox's folders, and the read goes through the
// descriptor's own name (/proc/self/fd/N), so a link swapped in after the check
// cannot lead the read elsewhere. It lives as long as the read.
#include <string>

#include "base/FileName.h"

namespace korvel {

class Player;

class SandboxedRead {
public:
    // name: as the quest gave it, from the game's folder.
    SandboxedRead(Player& player, const std::string& name);
    ~SandboxedRead();
    SandboxedRead(const SandboxedRead&) = delete;
    SandboxedRead& operator=(const SandboxedRead&) = delete;

    // The name is outside the sandbox's folders: nothing is to be read.
    bool refused() const { return refused_; }
    // What to read, named as the quest named it: the opened file, the file overlay's
    // copy while it has one, or the name itself when it is not there (the read fails
    // as it would without the sandbox).
    const SystemPath& file() const { return file_; }

private:
    int fd_ = -1;
    bool refused_ = false;
    SystemPath file_;
};

}  // namespace korvel
