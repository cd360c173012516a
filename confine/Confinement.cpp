#include <sys/prctl.h>

#include <cerrno>
#include <cstring>

#include "confine/Confinement.h"
#include "confine/FileLimits.h"
#include "confine/Sanitizers.h"
#include "confine/SyscallFilter.h"

namespace korvel::confine {

Confined ConfineProcess(const Confinement& confinement) {
    Confined confined;
    CheckLeaksBeforeLimits();
    // Without it an unprivileged process may set neither; with it, nothing it starts
    // could gain what the limits take away.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        const std::string why = std::string("no_new_privs: ") + std::strerror(errno);
        confined.landlockWhy = "Landlock: " + why;
        confined.syscallFilterWhy = "seccomp: " + why;
        return confined;
    }
    const FileLimitsApplied files = LimitFiles(confinement);
    confined.landlockAbi = files.abi;
    confined.landlockWhy = files.why;
    confined.threadsLeftOut = files.threadsLeftOut;
    confined.syscallFilterWhy = FilterSyscalls();
    confined.syscallFilter = confined.syscallFilterWhy.empty();
    return confined;
}

KernelSupport ProbeKernel() { return KernelSupport{LandlockAbi(), SyscallFilterAvailable()}; }

}  // namespace korvel::confine
