/*
 * Answers the clock and program calls from the system itself: the wall clock, a blocking run
 * through the shell, and a pipe read to its end.
 */
#include "runtime/Outside.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace korvel {

std::int64_t LiveOutside::NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int LiveOutside::Execute(const std::string& command) { return std::system(command.c_str()); }

std::string LiveOutside::ReadProgram(const std::string& command) {
    // Stays empty when the pipe cannot be opened, the same result as a program that prints
    // nothing.
    std::string output;
    std::FILE* program = ::popen(command.c_str(), "r");
    if (!program) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, program)) > 0;) output.append(buffer, n);
    ::pclose(program);
    return output;
}

}  // namespace korvel
