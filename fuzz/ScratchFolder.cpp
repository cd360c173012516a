#include "fuzz/ScratchFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace korvel::fuzz {
namespace {

// Waits in a process of its own for the write end of a pipe that only the fuzzer holds
// to close, then removes the folder. Its own session, so that a Ctrl+C or a kill of
// the fuzzer's process group leaves it to do its work. Between fork and exec only
// async-signal-safe calls: the fuzzer has threads of its own.
void StartSweeper(const std::string& folder) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    const char* const argv[] = {"rm", "-rf", "--", folder.c_str(), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        ::close(ends[1]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        char byte;
        while (::read(ends[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::execv("/bin/rm", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::close(ends[0]);
    if (pid < 0) ::close(ends[1]);
    // The write end stays open, unused, until the process ends.
}

// Removes the folder at exit(); a process that ends otherwise leaves it to the sweeper.
class Owner {
public:
    explicit Owner(const char* kind) {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvel-fuzz-" + kind + "-XXXXXX";
        if (!::mkdtemp(name.data())) {
            std::perror("korvel fuzz: scratch folder");
            std::abort();
        }
        folder_ = name + "/";
        StartSweeper(name);
    }
    ~Owner() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace

const std::string& ScratchFolder(const char* kind) {
    static const Owner owner(kind);
    return owner.folder();
}

}  // namespace korvel::fuzz
