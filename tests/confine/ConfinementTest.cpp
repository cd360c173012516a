// Each case forks a child that confines itself (reading readable/, writing writable/,
// beside outside/) and tries one thing; the parent checks the error it met. A case
// whose mechanism the kernel lacks is skipped, saying so; where the kernel has it, the
// child must report it in force and the limit must hold.
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>

#include "confine/Confinement.h"

namespace korvel::confine {
namespace {

namespace fs = std::filesystem;

// What a case needs of the kernel.
enum class Needs { Files, FilesTruncate, FilesEveryThread, Calls };

struct Scratch {
    std::string readable, writable, outside;
    int pair = -1;  // one end of a socket pair made before the confinement
};

struct Case {
    const char* name;
    Needs needs;
    std::function<int(const Scratch&)> act;  // 0, or the errno it met
    int wanted;                              // 0, or the errno it must meet
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

int Errno(bool ok) { return ok ? 0 : errno; }

int OpenClose(const std::string& name, int flags) {
    const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

int Write(const std::string& name, const char* text) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    const bool ok = ::write(fd, text, std::strlen(text)) == ssize_t(std::strlen(text));
    const int error = Errno(ok);
    ::close(fd);
    return error;
}

int InThread(const std::function<int()>& act) {
    int result = -1;
    std::thread thread([&] { result = act(); });
    thread.join();
    return result;
}

int Exec(const Scratch&) {
    char* const argv[] = {const_cast<char*>("/bin/true"), nullptr};
    ::execv("/bin/true", argv);
    return errno;
}

int TcpConnect() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(9);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int error = Errno(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
    return error == ECONNREFUSED ? 0 : error;  // reached the port: nothing refused it
}

int ReadParent(const Scratch&) {
    char byte = 0;
    iovec local{&byte, 1}, remote{reinterpret_cast<void*>(&ReadParent), 1};
    return Errno(::process_vm_readv(::getppid(), &local, 1, &remote, 1, 0) == 1);
}

const Case kCases[] = {
    {"reads_a_file_in_a_readable_folder", Needs::Files,
     [](const Scratch& s) { return OpenClose(s.readable + "/kept.txt", O_RDONLY); }, 0},
    {"reads_no_file_outside", Needs::Files,
     [](const Scratch& s) { return OpenClose(s.outside + "/secret.txt", O_RDONLY); }, EACCES},
    {"lists_no_folder_outside", Needs::Files,
     [](const Scratch& s) { return OpenClose(s.outside, O_RDONLY | O_DIRECTORY); }, EACCES},
    {"reads_no_system_file_left_out", Needs::Files,
     [](const Scratch&) { return OpenClose("/etc/passwd", O_RDONLY); }, EACCES},
    {"writes_no_file_in_a_readable_folder", Needs::Files,
     [](const Scratch& s) { return OpenClose(s.readable + "/kept.txt", O_WRONLY); }, EACCES},
    {"removes_no_file_in_a_readable_folder", Needs::Files,
     [](const Scratch& s) { return Errno(::unlink((s.readable + "/kept.txt").c_str()) == 0); }, EACCES},
    {"truncates_no_readable_file", Needs::FilesTruncate,
     [](const Scratch& s) { return Errno(::truncate((s.readable + "/kept.txt").c_str(), 0) == 0); }, EACCES},
    {"makes_no_file_outside", Needs::Files,
     [](const Scratch& s) { return Write(s.outside + "/new.txt", "x"); }, EACCES},
    {"writes_and_replaces_a_file_in_a_writable_folder", Needs::Files,
     [](const Scratch& s) {
         if (int error = Write(s.writable + "/save.tmp", "saved")) return error;
         if (int error = Errno(::mkdir((s.writable + "/sub").c_str(), 0755) == 0)) return error;
         return Errno(::rename((s.writable + "/save.tmp").c_str(), (s.writable + "/game.sav").c_str()) == 0);
     },
     0},
    {"moves_no_file_out_of_a_writable_folder", Needs::Files,
     [](const Scratch& s) {
         if (int error = Write(s.writable + "/leaving.txt", "x")) return error;
         const int error = Errno(::rename((s.writable + "/leaving.txt").c_str(), (s.outside + "/left.txt").c_str()) == 0);
         return error == EXDEV ? EACCES : error;  // either refusal keeps the file in
     },
     EACCES},
    {"a_thread_started_after_reads_no_file_outside", Needs::Files,
     [](const Scratch& s) { return InThread([&] { return OpenClose(s.outside + "/secret.txt", O_RDONLY); }); },
     EACCES},
    {"starts_no_program", Needs::Calls, Exec, EPERM},
    {"makes_no_socket", Needs::Calls, [](const Scratch&) { return TcpConnect(); }, EPERM},
    {"makes_no_socket_pair", Needs::Calls,
     [](const Scratch&) {
         int ends[2];
         return Errno(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0);
     },
     EPERM},
    {"traces_no_process", Needs::Calls,
     [](const Scratch&) { return Errno(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0); }, EPERM},
    {"reads_no_other_process", Needs::Calls, ReadParent, EPERM},
    {"a_thread_started_after_makes_no_socket", Needs::Calls,
     [](const Scratch&) { return InThread(TcpConnect); }, EPERM},
    {"a_socket_opened_before_keeps_working", Needs::Calls,
     [](const Scratch& s) { return Errno(::send(s.pair, "x", 1, 0) == 1); }, 0},
};

// In the child: confines itself (at most Landlock ABI abi; 0: the kernel's), runs the
// case and sends on report two ints: whether the confinement was in force as the kernel
// offers it, and the errno the case met.
[[noreturn]] void RunChild(const Case& c, Scratch scratch, int report, bool threadBefore, int abi) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0) scratch.pair = ends[0];
    // A thread that waits for the confinement, then acts: only a kernel that limits
    // every thread at once covers it.
    std::mutex lock;
    std::condition_variable confinedNow;
    bool confined = false;
    int threadResult = -1;
    std::thread before;
    if (threadBefore)
        before = std::thread([&] {
            std::unique_lock<std::mutex> held(lock);
            confinedNow.wait(held, [&] { return confined; });
            threadResult = c.act(scratch);
        });
    const KernelSupport kernel = ProbeKernel();
    const Confined applied = ConfineProcess(
        {{SystemPath::FromSystem(scratch.readable)}, {SystemPath::FromSystem(scratch.writable)}, abi});
    int result = -1;
    if (threadBefore) {
        {
            std::lock_guard<std::mutex> held(lock);
            confined = true;
        }
        confinedNow.notify_one();
        before.join();
        result = threadResult;
    } else {
        result = c.act(scratch);
    }
    const int wantedAbi = abi > 0 && abi < kernel.landlockAbi ? abi : kernel.landlockAbi;
    // A thread started before is told as left out exactly where the ABI cannot cover it.
    const bool threadsTold = applied.threadsLeftOut == (threadBefore && wantedAbi < 8 ? 1 : 0);
    const int inForce = applied.landlockAbi == wantedAbi && applied.syscallFilter == kernel.syscallFilter &&
                        (wantedAbi == 0 || threadsTold);
    const int message[2] = {inForce, result};
    (void)!::write(report, message, sizeof message);
    ::_exit(0);
}

// Why the case cannot show its limit at that ABI (0: the kernel's), if it cannot.
std::string Unmet(const Case& c, const KernelSupport& kernel, int abi, bool threadBefore) {
    const int landlock = abi > 0 && abi < kernel.landlockAbi ? abi : kernel.landlockAbi;
    if (c.needs == Needs::Calls) return kernel.syscallFilter ? "" : "the kernel takes no seccomp filter";
    if (landlock == 0) return "the kernel has no Landlock";
    if (c.needs == Needs::FilesTruncate && landlock < 3)
        return "Landlock ABI " + std::to_string(landlock) + " has no truncation right (ABI 3)";
    if (threadBefore && landlock < 8)
        return "Landlock ABI " + std::to_string(landlock) + " limits one thread only (all: ABI 8)";
    return "";
}

class Confinement : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        root_ = fs::path(::testing::TempDir()) / ("confine-" + std::to_string(::getpid()) + "-" + GetParam().name);
        scratch_ = {(root_ / "readable").string(), (root_ / "writable").string(), (root_ / "outside").string()};
        MakeScratch();
    }
    void TearDown() override { fs::remove_all(root_); }

    void MakeScratch() {
        fs::remove_all(root_);
        for (const std::string& folder : {scratch_.readable, scratch_.writable, scratch_.outside})
            fs::create_directories(folder);
        std::ofstream(scratch_.readable + "/kept.txt") << "kept";
        std::ofstream(scratch_.outside + "/secret.txt") << "secret";
    }

    // Runs the case in a confined child and checks what it met.
    void Run(bool threadBefore, int abi) {
        const Case& c = GetParam();
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunChild(c, scratch_, pipe[1], threadBefore, abi);
        ::close(pipe[1]);
        int message[2] = {0, -1};
        const ssize_t got = ::read(pipe[0], message, sizeof message);
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(got, ssize_t(sizeof message)) << "the child reported nothing (status " << status << ")";
        EXPECT_TRUE(message[0]) << "the confinement is not in force as the kernel offers it";
        EXPECT_EQ(message[1], c.wanted) << "met " << std::strerror(message[1]) << ", wanted "
                                        << (c.wanted ? std::strerror(c.wanted) : "success");
    }

    // At the kernel's own ABI; skipped where the kernel lacks what the case needs.
    void RunOrSkip(bool threadBefore) {
        const std::string unmet = Unmet(GetParam(), ProbeKernel(), 0, threadBefore);
        if (!unmet.empty()) GTEST_SKIP() << unmet;
        Run(threadBefore, 0);
    }

    fs::path root_;
    Scratch scratch_;
};

TEST_P(Confinement, holdsInTheConfinedThread) { RunOrSkip(false); }
TEST_P(Confinement, holdsInAThreadStartedBefore) { RunOrSkip(true); }

INSTANTIATE_TEST_SUITE_P(Cases, Confinement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rights handled grow with the ABI (refer from 2, truncate from 3, device ioctls
// from 5); each earlier version the kernel has must hold the file limits as well.
using EveryEarlierAbi = Confinement;

TEST_P(EveryEarlierAbi, holdsTheFileLimits) {
    const int kernel = ProbeKernel().landlockAbi;
    if (kernel < 2) GTEST_SKIP() << "the kernel has no Landlock ABI before its own (" << kernel << ")";
    for (int abi = 1; abi < kernel; ++abi) {
        if (!Unmet(GetParam(), ProbeKernel(), abi, false).empty()) continue;
        SCOPED_TRACE("Landlock ABI " + std::to_string(abi));
        MakeScratch();
        Run(false, abi);
    }
}

std::vector<Case> FileCases() {
    std::vector<Case> cases;
    for (const Case& c : kCases)
        if (c.needs != Needs::Calls) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(FileCases, EveryEarlierAbi, ::testing::ValuesIn(FileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::confine
