#pragma once
// The last resort of a run without a window: a chunk that the script watch could not
// stop within its time and a grace period ends the process with a message, so a
// walkthrough never hangs whatever its quest does.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace korvel {
class ScriptHost;
}

namespace korvel::cli {

class Watchdog {
public:
    // message goes to standard error as it is, then the process ends with status.
    Watchdog(const ScriptHost& host, std::chrono::milliseconds grace, std::string message, int status);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Run();

    const ScriptHost& host_;
    const std::chrono::milliseconds grace_;
    const std::string message_;
    const int status_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace korvel::cli
