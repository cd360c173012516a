// Replacing a file whole: the old bytes or the new ones whatever stops the writer,
// messages that name the file, and nothing left beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/AtomicFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

// Runs ReplaceFile in real temporary folders and judges it by what a later reader finds: the
// target's bytes, its permission bits and a sorted listing of its folder. The helpers here gather
// that evidence and make up names of temporaries whose writers are alive or gone. After the plain
// success come three refused writes, then temporaries planted by hand, and last those that killed
// child processes leave. A fresh folder for each run lets a listing be compared whole, so a stray
// file fails the test.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no promised order; without the sort equal folders could compare
    // unequal.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::string& path) {
    // Zeroed first, so that a failed stat reads as mode 0 and not as stack garbage.
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Drops the file type bits: 0100644 becomes 0644.
    return st.st_mode & 07777;
}

// The id of a process that has ended and been reaped.
pid_t GoneProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream buffers that the child inherited from the test
    // process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Once reaped, the child is no zombie, whose number would still count as a running process.
    // The system may hand the number out again later.
    return child;
}

// For "state.stat" and writer 1 this gives "state.stat.korvel-1-00000000deadbeef.tmp".
std::string Leftover(const std::string& target, pid_t writer) {
    return target + ".korvel-" + std::to_string(writer) + "-00000000deadbeef.tmp";
}

TEST(AtomicFile, replace_givesTheNewBytesAKeptOrDefaultModeAndNothingBeside) {
    test::TempFolder folder;
    // The mask can be read only by setting it, so it is set and at once put back.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ReplaceFile(SystemPath::FromSystem(folder.file("new.txt")), "new");
    folder.write("old.txt", "old");
    ::chmod(folder.file("old.txt").c_str(), 0600);
    // The length is given because a bare literal would end at its zero byte.
    ReplaceFile(SystemPath::FromSystem(folder.file("old.txt")), std::string("a\0b", 3));

    EXPECT_EQ(folder.read("new.txt"), "new");
    // With a mask of 022 this expects 0644, with 077 it expects 0600.
    EXPECT_EQ(ModeOf(folder.file("new.txt")), 0644 & ~mask);
    EXPECT_EQ(folder.read("old.txt"), std::string("a\0b", 3));
    EXPECT_EQ(ModeOf(folder.file("old.txt")), 0600u);
    EXPECT_EQ(Entries(folder.folder()), (std::vector<std::string>{"new.txt", "old.txt"}));
}

// The error is both the errno expected in the message and, when it is EFBIG, the switch that turns
// the file size limit on.
struct FailureCase {
    const char* name;
    const char* target;                                // in the test's folder
    std::function<void(test::TempFolder&)> prepare;  // what makes the write fail
    int error;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileFailure : public ::testing::TestWithParam<FailureCase> {};

// Each fails for root too.
TEST_P(AtomicFileFailure, throwsNamingTheTargetAndLeavesItAndNoTemporary) {
    const FailureCase& c = GetParam();
    test::TempFolder folder;
    folder.write("file", "earlier");
    c.prepare(folder);
    // Listed after prepare, so that a folder made there counts as present before the write.
    const std::vector<std::string> before = Entries(folder.folder());
    const std::string target = folder.file(c.target);
    try {
        // The text has 16 bytes and the limit is 8, so a part may reach the disk before the
        // refusal. The limit ends with the try block, before the handler runs.
        test::FileSizeLimit limit(c.error == EFBIG ? 8 : RLIM_INFINITY);
        ReplaceFile(SystemPath::FromSystem(target), "sixteen bytes!!!");
        FAIL() << "no error";
    } catch (const FileWriteError& e) {
        ProgramTexts texts;
        texts.Set(ProgramText::CannotWrite, "Cannot write %1: %2");
        EXPECT_EQ(texts.Describe(e), "Cannot write " + target + ": " + std::strerror(c.error));
        EXPECT_EQ(e.reason(), std::strerror(c.error));
    }
    EXPECT_EQ(Entries(folder.folder()), before);
    EXPECT_EQ(folder.read("file"), "earlier");
}

// The causes are the shape of the tree and a size limit, since permission bits would not stop
// root.
INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailure,
    ::testing::Values(
        FailureCase{"folderIsAFile", "file/state.stat", [](test::TempFolder&) {}, ENOTDIR},
        FailureCase{"targetIsAFolder", "folder", [](test::TempFolder& f) { std::filesystem::create_directory(f.file("folder")); },
                    EISDIR},
        FailureCase{"diskRefusesTheBytes", "file", [](test::TempFolder&) {}, EFBIG}),
    test::ByName());

TEST(AtomicFile, leftoversOfGoneOrLongStoppedWriters_goAtTheTargetsNextWrite) {
    test::TempFolder folder;
    const std::string gone = Leftover("state.stat", GoneProcess());
    const std::string stopped = Leftover("state.stat", 1);  // init writes no such file
    // Near misses of the clean-up: each name differs from a removable one in its writer, its
    // pattern, its target or its ending.
    const std::vector<std::string> kept = {
        Leftover("state.stat", ::getpid()),  // a write going on now
        "state.stat.tmp",                    // an older player's own name
        Leftover("other.stat", GoneProcess()), gone + ".bak", "state.stat",
    };
    for (const std::string& name : kept) folder.write(name, "part");
    folder.write(gone, "part");
    folder.write(stopped, "part");
    // Only the modification time moves back. Process 1 is alive, so age alone can condemn its
    // file.
    const timespec elevenMinutesAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 11 * 60, 0}};
    ::utimensat(AT_FDCWD, folder.file(stopped).c_str(), elevenMinutesAgo, 0);

    ReplaceFile(SystemPath::FromSystem(folder.file("state.stat")), "whole");

    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(folder.folder()), expected);
    EXPECT_EQ(folder.read("state.stat"), "whole");
}

// A child replaces the file again and again, each time with the other of two texts,
// until it is killed; some kills land inside a write.
TEST(AtomicFile, writersKilledAtRandom_leaveTheOldOrTheNewFileAndTheNextWriteClearsUp) {
    test::TempFolder folder;
    const SystemPath target = SystemPath::FromSystem(folder.file("save.sav"));
    // The texts differ in length and letter and finish with "end", so a cut or mixed file equals
    // neither.
    const std::string texts[2] = {std::string(1 << 18, 'a') + "end", std::string(1 << 17, 'b') + "end"};
    ReplaceFile(target, texts[0]);
    std::mt19937 random(7);
    std::size_t leftovers = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                // Counting from 1 makes the first write of each round the shorter text.
                for (int i = 1;; ++i) ReplaceFile(target, texts[i % 2]);
            } catch (...) {
                ::_exit(1);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Read after the child is reaped, so no writer is still at work.
        const std::string now = folder.read("save.sav");
        ASSERT_TRUE(now == texts[0] || now == texts[1]) << "round " << round << ": " << now.size() << " bytes";
        // One entry is the target itself. The count is only reported, as a kill may fall between
        // two writes.
        leftovers = std::max(leftovers, Entries(folder.folder()).size() - 1);
    }
    ReplaceFile(target, "done");
    EXPECT_EQ(Entries(folder.folder()), std::vector<std::string>{"save.sav"})
        << "at most " << leftovers << " left at once";
}

}  // namespace
}  // namespace korvel
