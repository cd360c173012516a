#pragma once
// The operating system's limits on a process about to run code it does not trust (a
// quest in the sandbox): beneath the script-level sandbox, so that a quest that got hold
// of the library's own file, program or socket functions could still do no harm.
//
// Files (Landlock): the process reads only the readable folders, the writable ones and
// what it needs to run (RunningNeeds), and writes, makes, removes and truncates only in
// the writable folders; it executes nothing. System calls (seccomp): no program is
// started (execve, execveat), no other process is read or written (ptrace,
// process_vm_readv/writev), no socket is made or connected (socket, socketpair,
// connect, bind, listen, accept). A refused call fails with EACCES or EPERM, so the code
// sees an error; nothing is killed. What was open before (a pipe to the window, a file
// named on the command line) keeps working, and threads started later are limited too.
// The limits last for the process's life and pass to its children.
#include <string>
#include <vector>

#include "base/FileName.h"

namespace korvel::confine {

struct Confinement {
    std::vector<SystemPath> readable;  // folders (or files) read, with all beneath them
    std::vector<SystemPath> writable;  // folders (or files) read and written, likewise
    // The latest Landlock ABI to use; 0: the kernel's. An earlier one limits as that
    // version does, on any kernel that has it (so tests see each version on one kernel).
    int landlockAbiAtMost = 0;
};

// What the kernel applied. A reason, in English, names the mechanism first.
struct Confined {
    int landlockAbi = 0;           // the Landlock ABI in force; 0: no file limits
    std::string landlockWhy;       // why none
    int threadsLeftOut = 0;        // threads started before that the file limits miss (ABI < 8)
    bool syscallFilter = false;    // the seccomp filter is in force
    std::string syscallFilterWhy;  // why not
    bool full() const { return landlockAbi > 0 && syscallFilter; }
};

// Limits the calling process as confinement says, after setting no_new_privs. Names
// that are not there are passed over. Call it before starting the threads that run the
// code, or where the kernel limits all threads at once (Landlock ABI 8, and seccomp's
// own thread synchronisation, which is always asked for).
Confined ConfineProcess(const Confinement& confinement);

// What the kernel offers, asked without limiting anything: for callers and tests that
// must tell a missing mechanism from a limit that does not hold.
struct KernelSupport {
    int landlockAbi = 0;
    bool syscallFilter = false;
};
KernelSupport ProbeKernel();

}  // namespace korvel::confine
