#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "confine/PrivateFolder.h"

namespace korvel::confine {
namespace {

namespace fs = std::filesystem;

// A process that made one and wrote into it has ended, however: the folder goes with
// all it held.
TEST(PrivateFolder, processThatEnds_leavesNoFolderBehind) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        PrivateFolder folder;
        std::ofstream(folder.path().str() + "/copy") << "bytes";
        fs::create_directory(folder.path().str() + "/inner");
        (void)!::write(pipe[1], folder.path().c_str(), folder.path().str().size());
        ::_exit(0);  // no destructor: as a process killed would
    }
    ::close(pipe[1]);
    char name[4096] = {};
    const ssize_t size = ::read(pipe[0], name, sizeof name - 1);
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    ASSERT_GT(size, 0) << "no folder was made";
    const fs::path folder(std::string(name, std::size_t(size)));
    EXPECT_EQ(folder.filename().string().rfind("korvel-private-", 0), 0u) << folder;
    // The remover acts once it sees the process gone; wait for it, a while at most.
    for (int i = 0; i < 500 && fs::exists(folder); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(folder)) << folder << " is still there";
}

}  // namespace
}  // namespace korvel::confine
