// Process start to the intro page's first painted frame, over several runs.
// Usage (under a display): startup_latency [RUNS] [PROGRAM]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from fork to the program's "shown" line; negative on failure.
double TimeOneStart(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) return -1;
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        setenv("KORVEL_EXIT_WHEN_SHOWN", "1", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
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

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    std::string program = argc > 2 ? argv[2] : KORVEL_BINARY_DIR "/app/KorvelGUI";
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "startup_latency: needs a display (DISPLAY)\n");
        return 2;
    }
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double ms = TimeOneStart(program);
        if (ms < 0) {
            std::fprintf(stderr, "startup_latency: run %d gave no frame\n", i + 1);
            return 1;
        }
        std::printf("run %2d: %7.1f ms\n", i + 1, ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    if (times.size() % 2 == 0) median = (times[times.size() / 2 - 1] + median) / 2;
    std::printf("process start to intro page shown: median %.1f ms over %d runs (target < 1000 ms)\n",
                median, runs);
    return median < 1000 ? 0 : 1;
}
