// Process start to the intro page's first painted frame, over several runs.
// Usage (under a display): startup_latency [RUNS] [PROGRAM]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/StartToShown.h"

// Exit status is 0 for a median under 1000 ms, 1 for a slower one or a run without a frame, and 2
// without a display.
int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    std::string program = argc > 2 ? argv[2] : KORVEL_BINARY_DIR "/app/KorvelGUI";
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "startup_latency: needs a display (DISPLAY)\n");
        return 2;
    }
    // Chromium's sandbox does not start as root, so it is turned off before the first run; the
    // final 0 keeps a value the caller has already set.
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double ms = korvel::bench::TimeToShown({program}, true);
        if (ms < 0) {
            std::fprintf(stderr, "startup_latency: run %d gave no frame\n", i + 1);
            return 1;
        }
        std::printf("run %2d: %7.1f ms\n", i + 1, ms);
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    // With 10 runs the sorted times at indices 4 and 5 are averaged; with 7, index 3 alone is the
    // median.
    if (times.size() % 2 == 0) median = (times[times.size() / 2 - 1] + median) / 2;
    std::printf("process start to intro page shown: median %.1f ms over %d runs (target < 1000 ms)\n",
                median, runs);
    return median < 1000 ? 0 : 1;
}
