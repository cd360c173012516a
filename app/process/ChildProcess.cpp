/*
 * Starts a program with one end of a socket pair on a fixed descriptor, then follows its life by
 * polling waitpid. The first successful wait reaps the child and stores its status in status_.
 * From then on the system may reuse the pid, so WaitFor, Kill and the destructor look at status_
 * before touching it.
 */
#include "app/process/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>

extern char** environ;

namespace korvel::process {

std::string ChildProcess::OwnExecutable() {
    char path[PATH_MAX];
    // readlink writes no terminator, so the string is built from the length it returns.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) throw ChannelError(ChannelError::Kind::Closed, "cannot find the program's own executable");
    return std::string(path, static_cast<std::size_t>(n));
}

// posix_spawn, not fork: the parent may have threads, and the child is a clean image.
std::pair<ChildProcess, Channel> ChildProcess::Start(const std::string& program, const std::vector<std::string>& args) {
    auto [parentEnd, childEnd] = Channel::Pair();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 onto the descriptor's own number would keep close-on-exec: go through a spare.
    int spare = ::fcntl(childEnd.fd(), F_DUPFD_CLOEXEC, kChildChannelFd + 1);
    posix_spawn_file_actions_adddup2(&actions, spare, kChildChannelFd);
    // A process group of its own, so that stopping it stops the programs its quest started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group numbered by the child's own pid, which is what Kill signals as
    // -pid_.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int error = spare < 0 ? errno : ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spare >= 0) ::close(spare);
    if (error != 0)
        throw ChannelError(ChannelError::Kind::Closed, "cannot start the game's process: " + std::string(std::strerror(error)));
    // childEnd closes on return. Were it kept open here, the parent would never read an end of
    // stream when the child dies.
    return {ChildProcess(pid), std::move(parentEnd)};
}

// Gives the child two seconds to end by itself, then kills its group and waits again to reap it.
ChildProcess::~ChildProcess() {
    if (pid_ < 0 || status_) return;
    if (!WaitFor(std::chrono::seconds(2))) {
        Kill();
        WaitFor(std::chrono::seconds(2));
    }
}

bool ChildProcess::WaitFor(std::chrono::milliseconds limit) {
    if (status_) return true;
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) return status_ = status, true;
        if (done < 0 && errno != EINTR) return status_ = 0, true;  // not ours to wait for
        // Checked after waitpid, so even a limit of zero looks once.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ChildProcess::Kill() {
    // The test for a positive pid matters: kill with 0 would signal the caller's own group.
    if (pid_ > 0 && !status_) ::kill(-pid_, SIGKILL);
}

std::string ChildProcess::Ending() const {
    if (!status_) return {};
    if (WIFSIGNALED(*status_)) {
        int sig = WTERMSIG(*status_);
        return "killed by signal " + std::to_string(sig) + " (" + ::strsignal(sig) + ")";
    }
    return "exited with status " + std::to_string(WEXITSTATUS(*status_));
}

}  // namespace korvel::process
