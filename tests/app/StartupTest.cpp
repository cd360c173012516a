// Start-up and shut-down of the window against a recording shell.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/Startup.h"
#include "base/FileName.h"
#include "page/PageDocument.h"
#include "runtime/MenuPage.h"
#include "runtime/Quest.h"
#include "runtime/ScreenMode.h"
#include "runtime/ScriptHost.h"
#include "runtime/Shell.h"
#include "sound/SoundSystem.h"
#include "tests/support/TempFolder.h"
#include "tests/app/AppFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

using Startup = AppFixture;

// Gives the whole file from the source tree, byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(KORVEL_SOURCE_DIR "/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Startup, noArguments_showsTheIntroOnWhiteWithAnInterpreterAndNoGame) {
    FormCreate(player, {Program()});
    EXPECT_TRUE(shell.errors.empty());
    // This text serves as the mark of the intro page; the missing-file and Cyrillic-folder tests
    // look for it too.
    EXPECT_NE(player.page().stream().find("$SYSTEM_"), std::string::npos);
    EXPECT_EQ(player.page().bgColor(), "#ffffff");
    ASSERT_GE(player.page().imageCount(), 1u);
    EXPECT_EQ(player.page().imageSrc(0), ProgramDir() + "intro/emblem.png");
    // The operation may stand anywhere in the list, among others, so its place is not checked.
    auto ops = player.page().takeOps();
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(),
                            [](const PageOp& op) { return op.kind == PageOp::Kind::OverflowXHidden; }));
    EXPECT_TRUE(player.host().exists());
    EXPECT_FALSE(player.quest().scriptMode());
    EXPECT_TRUE(shell.timerStarts.empty());
    EXPECT_FALSE(shell.commandLineVisible);
    EXPECT_TRUE(shell.captions.empty());
    EXPECT_TRUE(player.menu().savedPage().empty());
}

// args is the whole argument list with the program's path first, as FormCreate takes it.
struct SwitchCase {
    const char* name;
    std::vector<std::string> args;
    bool scriptMode;
};

// GoogleTest finds this by the type's namespace and prints the case's name in failures; without it
// the struct would be shown as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class StartupSwitch : public AppFixture, public ::testing::WithParamInterface<SwitchCase> {};

// The comparison is of whole arguments with their letter case, and the first one counts too:
// {"-6days"} alone turns script mode on, while "/opt/-6days" and "-6DAYS" do not.
TEST_P(StartupSwitch, scriptSwitch_isMatchedExactlyAgainstEveryArgument) {
    FormCreate(player, GetParam().args);
    EXPECT_EQ(player.quest().scriptMode(), GetParam().scriptMode);
    EXPECT_FALSE(shell.commandLineVisible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupSwitch,
    ::testing::Values(SwitchCase{"programPathIsTheSwitch", {"-6days"}, true},
                      SwitchCase{"switchAsArgument", {"/opt/k/KorvelGUI", "-6days"}, true},
                      SwitchCase{"otherLetterCase", {"-6DAYS"}, false},
                      SwitchCase{"partOfAPath", {"/opt/-6days"}, false},
                      SwitchCase{"none", {"/opt/k/KorvelGUI"}, false}),
    test::ByName());

TEST_F(Startup, questArgumentWithFolder_entersTheFolderAndRunsTheFirstLocation) {
    std::string quest = WriteQuest("walk.pua");
    // The relative path is valid only from the parent folder. The start then enters the quest's
    // folder, where a path such as "q/walk.pua" would mean q/q/walk.pua, so the quest has to keep
    // a full path.
    std::filesystem::current_path(QuestDir().parent_path());
    std::string relative = QuestDir().filename().string() + "/walk.pua";
    FormCreate(player, {Program(), relative});
    EXPECT_TRUE(shell.errors.empty()) << shell.errors.front();
    // The current directory is reported with symbolic links resolved, so the expected folder is
    // resolved as well.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(QuestDir()));
    EXPECT_NE(player.page().stream().find("Start room"), std::string::npos);
    ASSERT_FALSE(shell.captions.empty());
    EXPECT_NE(shell.captions.back().find("walk.pua"), std::string::npos);
    EXPECT_TRUE(shell.commandLineVisible);
    // Still found once the current directory is the quest's own folder.
    EXPECT_EQ(player.quest().path(), quest);
}

// A quest file that is not there is passed over without an error box, unlike a bad state file or a
// missing intro page.
TEST_F(Startup, missingFileArgument_loadsNothingAndKeepsTheIntro) {
    FormCreate(player, {Program(), (QuestDir() / "none.pua").string()});
    EXPECT_TRUE(shell.errors.empty());
    EXPECT_NE(player.page().stream().find("$SYSTEM_"), std::string::npos);
    EXPECT_TRUE(player.quest().path().empty());
    EXPECT_TRUE(shell.timerStarts.empty());
    EXPECT_TRUE(shell.commandLineVisible);  // the extension alone decides it
}

// make puts something unusable at the state file's path. It is a plain function pointer, so the
// lambdas in the table cannot capture anything.
struct BadStateCase {
    const char* name;
    void (*make)(const std::string& path);
};

void PrintTo(const BadStateCase& c, std::ostream* os) { *os << c.name; }

class StartupBadState : public AppFixture, public ::testing::WithParamInterface<BadStateCase> {};

// The box names the file, and the start goes on as if there were none: the window as
// designed, the intro page, the quest of the command line.
TEST_P(StartupBadState, showsOneErrorAndStartsWithTheDesignedBounds) {
    // Done before FormCreate, because the state file is read during the start.
    GetParam().make(ProgramDir() + "state.stat");
    shell.bounds = {0, 0, 800, 400};
    FormCreate(player, {Program(), WriteQuest("walk.pua")});
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_NE(shell.errors[0].find("state.stat"), std::string::npos) << shell.errors[0];
    // Nothing may be applied in part. The fifteen bytes of 1 hold three whole values of 16843009
    // before the fourth breaks off, and even those must not reach the window.
    EXPECT_EQ(shell.bounds, (WindowBounds{0, 0, 800, 400}));
    EXPECT_TRUE(player.host().exists());
    EXPECT_EQ(player.quest().path(), (QuestDir() / "walk.pua").string());
    EXPECT_NE(player.page().stream().find("Start room"), std::string::npos);
}

// With an empty string the file is still created, so the "empty" case is a file of length zero and
// not a missing one.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Two cases are ordinary files shorter than the sixteen bytes needed; the other three put
// something else under the file's name. A failed ASSERT in the pipe case leaves only its lambda,
// and the test body goes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupBadState,
    ::testing::Values(
        BadStateCase{"fifteenBytes", [](const std::string& p) { WriteBytes(p, std::string(15, '\x01')); }},
        BadStateCase{"empty", [](const std::string& p) { WriteBytes(p, ""); }},
        BadStateCase{"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        // Opened for reading and writing, a pipe would wait for a writer at the first read.
        BadStateCase{"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        // Opens even for root, and every read of it fails.
        BadStateCase{"readFails", [](const std::string& p) { std::filesystem::create_symlink("/proc/self/mem", p); }}),
    test::ByName());

TEST_F(Startup, missingIntroPage_showsTheErrorAfterApplyingTheStateFile) {
    // Four little-endian values, top before left: 0x0A is top 10, 0x14 is left 20, then 0x0400 is
    // 1024 and 0x0300 is 768. The length is passed because the text holds zero bytes and would
    // otherwise end after its first byte.
    PutState(std::string("\x0A\0\0\0\x14\0\0\0\0\x04\0\0\0\x03\0\0", 16));
    std::filesystem::remove(ProgramDir() + "intro/intro.htm");
    FormCreate(player, {Program()});
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_NE(shell.errors[0].find("intro"), std::string::npos) << shell.errors[0];
    EXPECT_EQ(shell.bounds, (WindowBounds{20, 10, 1024, 768}));
    // The intro page is loaded after the bounds are applied and before the interpreter is made, so
    // its failure leaves the window placed but no interpreter.
    EXPECT_FALSE(player.host().exists());
}

TEST_F(Startup, close_stopsTheTimerAndWritesTheBounds) {
    FormCreate(player, {Program(), WriteQuest("walk.pua")});
    // Without a running timer, the check that closing stops it would prove nothing.
    ASSERT_TRUE(shell.timerRunning);
    // Changed after the start, so the file must hold the bounds the window has when it closes.
    shell.bounds = {20, 10, 1024, 768};
    FormClose(player);
    EXPECT_FALSE(shell.timerRunning);
    EXPECT_EQ(ReadState(), std::string("\x0A\0\0\0\x14\0\0\0\0\x04\0\0\0\x03\0\0", 16));
    EXPECT_TRUE(shell.errors.empty());
}

TEST_F(Startup, closeInFullScreenWhenTheFileCannotBeWritten_showsTheErrorAndStillLeavesFullScreen) {
    FormCreate(player, {Program()});
    // A folder under the file's name makes the write fail. It is made only after the start, which
    // would otherwise report it too and spoil the count of one error.
    std::filesystem::create_directory(ProgramDir() + "state.stat");
    player.screen().Enter(player.shell());
    FormClose(player);
    EXPECT_EQ(shell.errors.size(), 1u);
    // Both sides are checked: the style the shell was given and the player's own record of the
    // mode.
    EXPECT_FALSE(shell.fullScreenStyle);
    EXPECT_FALSE(player.screen().fullScreen());
}

TEST_F(Startup, soundSystem_isCreatedOnceForTheWholeRun) {
    EXPECT_EQ(player.sound(), nullptr);
    FormCreate(player, {Program(), WriteQuest("a.pua")});
    SoundSystem* sound = player.sound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Name(), "silent");
    player.LoadQuestFile((QuestDir() / "a.pua").string());
    // The same pointer is expected after a second load, so a quest change must not replace the
    // sound system.
    EXPECT_EQ(player.sound(), sound);
}

// The program's own folder may have any name the file system allows.
TEST(StartupInCyrillicFolder, introPageAndStateFileAreFound) {
    TempFolder root;
    const std::string folderUtf8 = "\xD0\x9A\xD0\xB2\xD0\xB5\xD1\x81\xD1\x82\xD1\x8B/";  // "Квесты/"
    // This test does not use the fixture, so it brings its own intro files; a missing page would
    // add an error and stop the start.
    for (const char* name : {"intro.htm", "emblem.png"})
        root.write(folderUtf8 + "intro/" + name, ReadSource(std::string("intro/") + name));
    // Here top is 20 (0x14) and left is 10 (0x0A), the reverse of the other tests, which gives the
    // bounds {10, 20, 1024, 768} below.
    root.write(folderUtf8 + "state.stat", std::string("\x14\0\0\0\x0A\0\0\0\0\x04\0\0\0\x03\0\0", 16));
    FakeShell shell;
    const std::string programDir = HostName(root.folder() + folderUtf8);
    Player player(shell, programDir);

    FormCreate(player, {programDir + "KorvelGUI"});

    EXPECT_TRUE(shell.errors.empty()) << shell.errors.front();
    EXPECT_NE(player.page().stream().find("$SYSTEM_"), std::string::npos);
    EXPECT_EQ(shell.bounds, (WindowBounds{10, 20, 1024, 768}));
}

}  // namespace
}  // namespace korvel::test
