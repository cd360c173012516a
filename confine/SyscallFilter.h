#pragma once
// The system-call half of a confinement: a seccomp filter of our own.
#include <string>

namespace korvel::confine {

// Whether the kernel takes filters that answer with an error number.
bool SyscallFilterAvailable(std::string* why = nullptr);

// Puts the filter on every thread of the process: empty when it is in force, else why
// not. Requires no_new_privs (or CAP_SYS_ADMIN).
std::string FilterSyscalls();

}  // namespace korvel::confine
