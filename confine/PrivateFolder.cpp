#include "confine/PrivateFolder.h"

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace korvel::confine {
namespace {

int RemoveOne(const char* name, const struct stat*, int, FTW*) { return ::remove(name); }

// In the forked remover: waits until every copy of the pipe's other end has closed (the
// process has ended, however), then removes the folder and all in it.
[[noreturn]] void RemoveWhenGone(int lifeline, const std::string& folder) {
    // The terminal's interrupt ends the player; this one must outlive it.
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    ::signal(SIGQUIT, SIG_IGN);
    char byte;
    while (::read(lifeline, &byte, 1) != 0) {
    }
    ::nftw(folder.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
    ::_exit(0);
}

}  // namespace

PrivateFolder::PrivateFolder() {
    const char* temporary = ::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/korvel-private-XXXXXX";
    if (!::mkdtemp(pattern.data())) return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        ::rmdir(pattern.c_str());
        return;
    }
    const pid_t remover = ::fork();
    if (remover == 0) {
        ::close(ends[1]);
        const int nowhere = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2 && nowhere >= 0; ++fd) ::dup2(nowhere, fd);
        // Its own session: nothing sent to the player's terminal or group reaches it.
        ::setsid();
        RemoveWhenGone(ends[0], pattern);
    }
    ::close(ends[0]);
    if (remover < 0) {
        ::close(ends[1]);
        ::rmdir(pattern.c_str());
        return;
    }
    lifeline_ = ends[1];
    path_ = SystemPath::FromSystem(pattern);
}

// The remover goes on its own once the pipe closes; it is not waited for.
PrivateFolder::~PrivateFolder() {
    if (lifeline_ >= 0) ::close(lifeline_);
}

}  // namespace korvel::confine
