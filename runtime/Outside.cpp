#include "runtime/Outside.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace korvel {

std::int64_t LiveOutside::NowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int LiveOutside::Execute(const std::string& command) { return std::system(command.c_str()); }

std::string LiveOutside::ReadProgram(const std::string& command) {
    std::fflush(nullptr);  // as the library's io.popen: what was written goes out first
    FILE* program = ::popen(command.c_str(), "r");
    if (!program) throw std::system_error(errno ? errno : ENOMEM, std::generic_category(), command);
    std::string output;
    char buffer[4096];
    std::size_t got;
    try {
        while ((got = std::fread(buffer, 1, sizeof buffer, program)) > 0) output.append(buffer, got);
    } catch (...) {
        ::pclose(program);
        throw;
    }
    ::pclose(program);
    return output;
}

}  // namespace korvel
