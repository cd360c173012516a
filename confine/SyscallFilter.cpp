// A short BPF program, written here rather than with libseccomp: the rule is a dozen
// calls refused on one architecture, which a list of comparisons says plainly, and a
// library (a package more to build and ship) would add nothing to it. A call of
// another architecture's numbering (x86-64's x32 calls, i386's through int 0x80) is
// refused whole, since its numbers mean other calls; everything else passes.
#include "confine/SyscallFilter.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace korvel::confine {
namespace {

#if defined(__x86_64__)
const unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
const unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#elif defined(__i386__)
const unsigned kArchitecture = AUDIT_ARCH_I386;
#elif defined(__riscv) && __riscv_xlen == 64
const unsigned kArchitecture = AUDIT_ARCH_RISCV64;
#else
const unsigned kArchitecture = 0;
#endif

// Programs started, other processes reached, sockets made or connected; and io_uring,
// whose requests (sockets, connections) no filter sees.
const long kRefused[] = {
    SYS_execve, SYS_execveat, SYS_ptrace, SYS_process_vm_readv, SYS_process_vm_writev,
    SYS_socket, SYS_socketpair, SYS_connect, SYS_bind, SYS_listen, SYS_accept4,
#ifdef SYS_accept
    SYS_accept,
#endif
#ifdef SYS_socketcall
    SYS_socketcall,  // i386 reaches every socket call through this one too
#endif
    SYS_io_uring_setup, SYS_io_uring_enter, SYS_io_uring_register,
};

sock_filter Statement(unsigned short code, unsigned value) { return BPF_STMT(code, value); }
sock_filter Jump(unsigned short code, unsigned value, unsigned char ifTrue, unsigned char ifFalse) {
    return BPF_JUMP(code, value, ifTrue, ifFalse);
}

std::vector<sock_filter> Program() {
    const unsigned refuse = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
    std::vector<sock_filter> program;
    program.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    program.push_back(Jump(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0));
    program.push_back(Statement(BPF_RET | BPF_K, refuse));
    program.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
    program.push_back(Jump(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1));  // __X32_SYSCALL_BIT
    program.push_back(Statement(BPF_RET | BPF_K, refuse));
#endif
    for (long call : kRefused) {
        program.push_back(Jump(BPF_JMP | BPF_JEQ | BPF_K, unsigned(call), 0, 1));
        program.push_back(Statement(BPF_RET | BPF_K, refuse));
    }
    program.push_back(Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return program;
}

std::string Failure(const char* call) { return std::string("seccomp: ") + call + ": " + std::strerror(errno); }

}  // namespace

bool SyscallFilterAvailable(std::string* why) {
    if (kArchitecture == 0) {
        if (why) *why = "seccomp: no filter is written for this architecture";
        return false;
    }
    const unsigned action = SECCOMP_RET_ERRNO;
    if (::syscall(SYS_seccomp, SECCOMP_GET_ACTION_AVAIL, 0, &action) == 0) return true;
    if (why) *why = errno == ENOSYS || errno == EINVAL ? "seccomp: this kernel has no filters"
                                                       : Failure("seccomp");
    return false;
}

std::string FilterSyscalls() {
    std::string why;
    if (!SyscallFilterAvailable(&why)) return why;
    std::vector<sock_filter> filter = Program();
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    const long result = ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &program);
    if (result == 0) return std::string();
    if (result > 0) return "seccomp: thread " + std::to_string(result) + " could not take the filter";
    return Failure("seccomp");
}

}  // namespace korvel::confine
