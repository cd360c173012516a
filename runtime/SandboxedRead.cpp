/*
 * Takes a quest's name to its disk path, checks that against folders opened for this one read, and
 * keeps the descriptor until destruction so the path handed out stays readable.
 */
#include "runtime/SandboxedRead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/Api.h"
#include "runtime/GameFolder.h"
#include "runtime/Player.h"
#include "runtime/SandboxFolders.h"

namespace korvel {

SandboxedRead::SandboxedRead(Player& player, const std::string& name) {
    const SystemPath disk = player.folder().DiskFile(name);
    const SandboxFolders folders(api::SandboxFolderNames(player));
    if (!folders.Holds(disk.c_str())) {
        refused_ = true;
        return;
    }
    file_ = player.folder().File(name);
    if (!(file_ == disk)) return;  // the overlay's copy, which is the host's own
    fd_ = folders.Open(disk.c_str(), O_RDONLY);
    if (fd_ < 0) {
        // ENOENT, for one, is no refusal: file_ keeps the disk name.
        refused_ = errno == SandboxFolders::kOutside;
        return;
    }
    // Descriptor 7 gives /proc/self/fd/7, which names this file only while fd_ is open.
    const std::string own = "/proc/self/fd/" + std::to_string(fd_);
    if (::access(own.c_str(), R_OK) == 0) file_ = disk.StandingIn(own);
}

SandboxedRead::~SandboxedRead() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace korvel
