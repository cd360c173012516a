#pragma once
// Start-up timed from outside: a child process started from `argv`, and the time until
// it prints "shown" (the window's first painted frame, see KORVEL_EXIT_WHEN_SHOWN).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace korvel::bench {

// Milliseconds from fork to the child's "shown" line; negative on failure. With
// exitWhenShown the child is asked to exit once its first page is painted.
inline double TimeToShown(const std::vector<std::string>& argv, bool exitWhenShown) {
    using Clock = std::chrono::steady_clock;
    int out[2];
    if (pipe(out) != 0) return -1;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        if (exitWhenShown) setenv("KORVEL_EXIT_WHEN_SHOWN", "1", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    double ms = -1;
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.find("shown") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return ms;
}

}  // namespace korvel::bench
