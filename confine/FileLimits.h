#pragma once
// The file half of a confinement, through Landlock's system calls.
#include <string>

#include "confine/Confinement.h"

namespace korvel::confine {

// The ABI version the kernel reports; 0 when it has none, why then says so.
int LandlockAbi(std::string* why = nullptr);

struct FileLimitsApplied {
    int abi = 0;             // in force; 0: none
    std::string why;         // why none
    int threadsLeftOut = 0;  // threads started before, which ABI 7 and older do not limit
};

// Requires no_new_privs (or CAP_SYS_ADMIN). Readable and writable hold all that is read.
FileLimitsApplied LimitFiles(const Confinement& confinement);

}  // namespace korvel::confine
