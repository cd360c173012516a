#pragma once
// The game's process as its parent sees it: started as a fresh image of a program (the
// parent's own executable, with the option that makes it serve a game) in a process group
// of its own, given one end of a socket pair as a numbered descriptor, and waited for, so
// it never lingers as a zombie.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/process/Channel.h"

namespace korvel::process {

// The descriptor the child finds its end of the channel at.
constexpr int kChildChannelFd = 3;

class ChildProcess {
public:
    // Starts program with args (args[0] first), its end of the channel at kChildChannelFd;
    // the parent's end. Throws ChannelError when it cannot.
    static std::pair<ChildProcess, Channel> Start(const std::string& program, const std::vector<std::string>& args);
    // The running program's own executable.
    static std::string OwnExecutable();

    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = -1; }
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    // Waits up to limit for the child to end; whether it has.
    bool WaitFor(std::chrono::milliseconds limit);
    // Stops it and every process of its group (the programs its quest started).
    void Kill();
    // How it ended, in words ("killed by signal 11 (Segmentation fault)"); empty while it runs.
    std::string Ending() const;
    std::optional<int> status() const { return status_; }

private:
    pid_t pid_;
    std::optional<int> status_;  // as waitpid gave it
};

}  // namespace korvel::process
