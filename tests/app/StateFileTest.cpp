// The state file: reading and applying it, where it lives, writing it safely.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>

#include "app/core/Settings.h"
#include "app/core/StateFile.h"
#include "base/PathParts.h"
#include "base/ProgramTexts.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeShell.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// Writes each value as four bytes, lowest first, whatever the machine's own order: 1024 becomes 00
// 04 00 00. The cast to unsigned gives negative values a defined bit pattern, so -5 becomes FB FF
// FF FF.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        for (int i = 0; i < 4; ++i) out += static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF);
    return out;
}

// Gives each test a folder of its own with path_ as the state file in it. The file does not exist
// until a test calls Put or writes it, so tests can also put a folder or nothing there.
class StateFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep parallel runs apart. The name of a
        // parameterised test contains a slash, as in "apply/full", so the folder may be two levels
        // deep and needs create_directories.
        dir_ = fs::temp_directory_path() / ("korvel-state-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "state.stat").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Put(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string Folder() const { return dir_.string() + "/"; }

    fs::path dir_;
    std::string path_;
    test::FakeShell shell;
};

// The bytes hold top, left, width, height, while WindowBounds starts with left, so the first two
// numbers change places between bytes and expected.
struct ReadCase {
    const char* name;
    std::string bytes;
    WindowBounds expected;  // from {left 0, top 0, 800 x 400}
    bool fails;
    WindowBounds screen{0, 0, 1280, 1024};  // its available area
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class StateFileRead : public StateFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(StateFileRead, apply_setsAllFourValuesFittedOnTheScreenOrNoneAtAMissingOne) {
    const ReadCase& c = GetParam();
    Put(c.bytes);
    // Known values to compare with: a failing case must leave exactly these, even when the file
    // holds some whole values before it ends.
    shell.bounds = {0, 0, 800, 400};
    shell.screen = c.screen;
    if (c.fails)
        EXPECT_THROW(ApplyStateFile(SystemPath::FromSystem(path_), shell), std::runtime_error);
    else
        EXPECT_NO_THROW(ApplyStateFile(SystemPath::FromSystem(path_), shell));
    EXPECT_EQ(shell.bounds, c.expected);
}

// In the "extremes" case left and width are both kMax, so a plain left + width would overflow an
// int.
constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();

// Sizes are held between 100 and the screen's size, then the position is moved until the window
// fits. "beyondTheScreen" asks for left 3000 with width 1024 on a 1280 wide screen, so left is
// 1280 - 1024 = 256, and top is 1024 - 768 = 256. "onASecondScreen" cuts width 4000 to 1920, which
// leaves only the screen's own left edge, 1280. Bytes after the sixteenth are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateFileRead,
    ::testing::Values(
        ReadCase{"full", Bytes({10, 20, 1024, 768}), {20, 10, 1024, 768}, false},
        ReadCase{"longer", Bytes({10, 20, 1024, 768, 99}), {20, 10, 1024, 768}, false},
        ReadCase{"screenSized", Bytes({0, 0, 1280, 1024}), {0, 0, 1280, 1024}, false},
        ReadCase{"hugeSize", Bytes({0, 0, 100000, 100000}), {0, 0, 1280, 1024}, false},
        ReadCase{"extremes", Bytes({kMin, kMax, kMax, kMin}), {0, 0, 1280, 100}, false},
        ReadCase{"partlyAboveTheScreen", Bytes({-5, -7, 300, 200}), {0, 0, 300, 200}, false},
        ReadCase{"beyondTheScreen", Bytes({5000, 3000, 1024, 768}), {256, 256, 1024, 768}, false},
        ReadCase{"tooSmall", Bytes({10, 20, -50, 0}), {20, 10, 100, 100}, false},
        ReadCase{"onASecondScreen", Bytes({100, 2000, 4000, 500}), {1280, 100, 1920, 500}, false,
                 {1280, 0, 1920, 1050}},
        ReadCase{"eightBytes", Bytes({10, 20}), {0, 0, 800, 400}, true},
        ReadCase{"fifteenBytes", Bytes({10, 20, 1024, 768}).substr(0, 15), {0, 0, 800, 400}, true},
        ReadCase{"empty", "", {0, 0, 800, 400}, true}),
    test::ByName());

TEST_F(StateFile, apply_fileThatCannotBeOpenedForWriting_failsNamingTheFile) {
    fs::create_directory(path_);  // not openable for reading and writing, even by root
    try {
        ApplyStateFile(SystemPath::FromSystem(path_), shell);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
    }
    // These are the bounds a new FakeShell has, so the failure changed nothing.
    EXPECT_EQ(shell.bounds, (WindowBounds{0, 0, 800, 600}));
}

TEST_F(StateFile, write_replacesAnEarlierFileWithSixteenBytesAndLeavesNoTemporary) {
    // Twenty bytes, longer than what is written next; overwriting them in place would leave the
    // fifth value at the end.
    Put(Bytes({1, 2, 3, 4, 5}));
    WriteStateFile(SystemPath::FromSystem(path_), {20, 10, 1024, 768});
    EXPECT_EQ(Read(path_), Bytes({10, 20, 1024, 768}));
    // Counts the folder's entries: the state file must be the only one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(StateFile, write_removesTheTemporaryFilesEarlierPlayersLeftButNoneInUse) {
    // Only left is both named like a temporary file and old. writing has such a name but is fresh,
    // as if another player were still at work on it, and other is old but ends in .bak. Each of
    // the two kept files therefore tests one condition.
    const std::string left = path_ + ".Ab12Cd", writing = path_ + ".Xy34Zw", other = path_ + ".bak";
    for (const std::string& name : {left, writing, other}) std::ofstream(name) << "part";
    // The first entry is the access time, which is left alone; the second sets the modification
    // time 120 seconds back.
    const timespec twoMinutesAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 120, 0}};
    for (const std::string& name : {left, other}) ::utimensat(AT_FDCWD, name.c_str(), twoMinutesAgo, 0);
    WriteStateFile(SystemPath::FromSystem(path_), {20, 10, 1024, 768});
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(writing));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(Read(path_), Bytes({10, 20, 1024, 768}));
}

TEST_F(StateFile, write_interruptedPartWay_leavesTheEarlierFileWholeAndSaysSoNamingIt) {
    Put(Bytes({1, 2, 3, 4}));
    // A child that may write only 8 bytes to any file: a write cut short. It tells its
    // message through a pipe, which the limit leaves alone.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The limit is set in a child process so that it does not bind the test program itself.
    pid_t child = ::fork();
    if (child == 0) {
        // Passing the size limit raises this signal, which would end the child; once ignored, the
        // write fails with an error that can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        // Eight bytes are half of the sixteen the state file needs, so the write has to stop in
        // the middle.
        rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            WriteStateFile(SystemPath::FromSystem(path_), {20, 10, 1024, 768});
        } catch (const std::runtime_error& e) {
            ProgramTexts texts;
            // %1 takes the file's name and %2 the system's reason, which gives the whole sentence
            // expected below.
            texts.Set(ProgramText::CannotWrite, "Cannot write %1: %2");
            const std::string message = texts.Describe(e);
            ::write(pipeFds[1], message.data(), message.size());
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char message[512] = {};
    // The parent has closed its own writing end by now, so if the child sends nothing the read
    // returns 0 when the child ends and does not wait for ever.
    const ssize_t size = ::read(pipeFds[0], message, sizeof message - 1);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit code has a meaning only for a child that ended by itself. Code 3 is the caught
    // error; 0 would mean that the write went through.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the cut-short write was not reported";
    // A failed or empty read gives an empty string here, so the negative size never becomes a
    // length.
    EXPECT_EQ(std::string(message, size > 0 ? size : 0), "Cannot write " + path_ + ": File too large");
    // The cut-short bytes must not have touched the earlier file, and the count after this shows
    // that no partial file was left beside it.
    EXPECT_EQ(Read(path_), Bytes({1, 2, 3, 4}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(StateFile, write_folderThatCannotBeCreated_failsWithItsName) {
    Put("x");
    std::string below = path_ + "/sub/state.stat";  // a file stands where the folder would be
    try {
        WriteStateFile(SystemPath::FromSystem(below), {0, 0, 1, 1});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // path_ is the beginning of the failing path, so a message naming either the file in the
        // way or the folder below it passes.
        EXPECT_NE(std::string(e.what()).find(path_), std::string::npos) << e.what();
    }
}

// programDir is handed to StateFilePath as it stands, with or without a closing slash, unless it
// begins with "TMP/".
struct PlaceCase {
    const char* name;
    std::string programDir;  // "TMP/" stands for the test's folder; made writable
    bool besideTheProgram;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class StateFilePlace : public StateFile, public ::testing::WithParamInterface<PlaceCase> {};

// A folder the program may write is used unless it belongs to an installed tree, which
// root may write too.
TEST_P(StateFilePlace, path_isBesideAProgramOfItsOwnFolderAndInTheStateFolderForAnInstalledOne) {
    const PlaceCase& c = GetParam();
    std::string dir = c.programDir;
    // True only when the text begins with "TMP/". The four characters are dropped, so
    // "TMP/build/app/" becomes build/app/ in the test's folder; "/usr/" is used as it is and not
    // created.
    if (dir.rfind("TMP/", 0) == 0) {
        dir = Folder() + dir.substr(4);
        fs::create_directories(dir);
    }
    ::setenv("XDG_STATE_HOME", (dir_ / "xdg").c_str(), 1);
    // Joining without a separator works because the cases expected beside the program end in a
    // slash.
    const std::string expected = c.besideTheProgram ? dir + "state.stat" : (dir_ / "xdg/korvel/state.stat").string();
    EXPECT_EQ(StateFilePath(dir).str(), expected);
    // The settings file must follow the state file to the same folder in either case.
    EXPECT_EQ(FolderPart(SettingsFilePath(dir).str()), FolderPart(expected));
    ::unsetenv("XDG_STATE_HOME");
}

// A folder named korvel alone does not count as installed: games/korvel/ keeps its files, while
// prefix/share/korvel does not, whether or not it ends in a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateFilePlace,
    ::testing::Values(PlaceCase{"buildFolder", "TMP/build/app/", true},
                      PlaceCase{"copiedProgramFolder", "TMP/games/korvel/", true},
                      PlaceCase{"installedUnderAPrefix", "TMP/prefix/share/korvel/", false},
                      PlaceCase{"installedUnderAPrefixNamedWithoutSlash", "TMP/prefix/share/korvel", false},
                      PlaceCase{"systemFolder", "/usr/", false}),
    test::ByName());

TEST_F(StateFile, path_unwritableProgramFolder_isUnderXdgStateHomeAndIsWrittenThere) {
    std::string unwritable = Folder() + "installed/";
    fs::create_directory(unwritable);
    ::chmod(unwritable.c_str(), 0555);
    // Permission bits do not stop root, for whom access still succeeds, so a folder that does not
    // exist takes the place of the unwritable one.
    if (::access(unwritable.c_str(), W_OK) == 0) unwritable = Folder() + "missing/";  // root writes anyway
    ::setenv("XDG_STATE_HOME", (dir_ / "xdg").c_str(), 1);
    std::string path = StateFilePath(unwritable).str();
    EXPECT_EQ(path, (dir_ / "xdg/korvel/state.stat").string());
    // The xdg/korvel folder is not there yet, so the write has to create it. Left 1 and top 2 are
    // stored top first, hence 2, 1 in the bytes.
    WriteStateFile(SystemPath::FromSystem(path), {1, 2, 3, 4});
    EXPECT_EQ(Read(path), Bytes({2, 1, 3, 4}));

    ::unsetenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    // Copied before HOME is changed, because setenv may make the pointer from getenv invalid.
    std::string oldHome = home ? home : "";
    ::setenv("HOME", dir_.c_str(), 1);
    // With XDG_STATE_HOME unset, the place falls back to .local/state under HOME.
    EXPECT_EQ(StateFilePath(unwritable).str(), (dir_ / ".local/state/korvel/state.stat").string());
    ::setenv("HOME", oldHome.c_str(), 1);
    ::chmod(unwritable.c_str(), 0755);
}

}  // namespace
}  // namespace korvel
