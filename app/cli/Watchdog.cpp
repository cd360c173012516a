#include "app/cli/Watchdog.h"

#include <unistd.h>

#include "runtime/ScriptHost.h"

namespace korvel::cli {

Watchdog::Watchdog(const ScriptHost& host, std::chrono::milliseconds grace, std::string message, int status)
    : host_(host), grace_(grace), message_(std::move(message) + "\n"), status_(status),
      thread_([this] { Run(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Watchdog::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return quit_; })) {
        if (host_.overdue() <= grace_) continue;
        // The interpreter's thread is stuck: nothing of the process may wait for it,
        // not even the locks of stdio.
        ssize_t written = ::write(STDERR_FILENO, message_.data(), message_.size());
        (void)written;
        ::_exit(status_);
    }
}

}  // namespace korvel::cli
