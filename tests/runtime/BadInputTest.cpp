// Files and scripts that must not crash the player or lose its page.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"

namespace korvel {
namespace {

using test::RuntimeTest;

// Gives the player quest files that are noise, empty, huge, cut by a zero byte or gone from the
// disk, and checks that it carries on. Each test loads a file through the fixture, then compares
// the page's text and the errors the shell has collected. A fault in the quest's Lua is looked for
// in the page, and a file that cannot be read in the shell's errors.
TEST_F(RuntimeTest, binaryQuestFile_loadsAndShowsTheLuaErrorInThePage) {
    std::mt19937 bytes(7);
    std::string noise;
    // Gives 1 to 255 and never zero, as the quest's text ends at a zero byte. The fixed seed makes
    // the noise the same on each run.
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>(1 + bytes() % 255);
    LoadQuest("noise.pua", noise);
    EXPECT_TRUE(shell_.errors.empty());
    EXPECT_NE(Page().find("<br/>"), std::string::npos);  // the syntax error
    EXPECT_EQ(Eval("1 + 1"), "2");
}

TEST_F(RuntimeTest, emptyQuestFile_loadsAnEmptyGame) {
    LoadQuest("empty.pua", "");
    EXPECT_EQ(Page(), "");
    EXPECT_EQ(player_.quest().labels().size(), 0u);
    EXPECT_EQ(player_.quest().text().size(), 0u);
    EXPECT_TRUE(shell_.errors.empty());
    Run("proc('anything')");
}

TEST_F(RuntimeTest, zeroByteInTheMiddle_nothingAfterItIsReadOrLabelled) {
    LoadQuest("q.pua", std::string("p('a')\n:x\0p('b')\n:y\nendl", 23));
    EXPECT_EQ(Page(), "a");
    EXPECT_EQ(player_.quest().labels().FindLabelLine("x"), 1);
    EXPECT_EQ(player_.quest().labels().FindLabelLine("y"), -1);
}

TEST_F(RuntimeTest, tenMegabyteLine_loadsAndRuns) {
    const std::string line(10 * 1024 * 1024, 'x');
    LoadQuest("big.pua", "--" + line + "\np('after')\n:" + line + "\nendl\n:small\np('small')\nendl");
    EXPECT_EQ(Page(), "after");
    EXPECT_EQ(player_.quest().labels().FindLabelLine(line), 2);
    Run("proc('small')");
    EXPECT_EQ(Page(), "aftersmall");
}

TEST_F(RuntimeTest, questDeletesItsOwnFile_nextMoveShowsAClearMessageAndKeepsThePage) {
    const std::string path =
        LoadQuest("gone.pua", "p('first')\nendl\n:bye\nos.remove(current)\nendl\n:next\np('next')\nendl");
    // The quest removes whatever current names, so it is set to the path the file was loaded from.
    Run("current = '" + path + "'");
    Run("proc('bye')");
    Run("proc('next')");
    // Must stop the test when there are no errors, because back() on an empty vector is undefined.
    ASSERT_FALSE(shell_.errors.empty());
    EXPECT_NE(shell_.errors.back().find("gone.pua"), std::string::npos) << shell_.errors.back();
    EXPECT_EQ(Page(), "first");
    EXPECT_EQ(Eval("1 + 1"), "2");
}

TEST_F(RuntimeTest, questRenamesItsOwnFile_nextMoveShowsAClearMessageAndKeepsThePage) {
    const std::string path =
        LoadQuest("moved.pua", "p('first')\nendl\n:away\nos.rename(current, current .. '.old')\nendl\n"
                               ":next\np('next')\nendl");
    Run("current = '" + path + "'");
    Run("proc('away')");
    Run("proc('next')");
    ASSERT_FALSE(shell_.errors.empty());
    EXPECT_NE(shell_.errors.back().find("moved.pua"), std::string::npos);
    EXPECT_EQ(Page(), "first");
    Run("ontimer = 'next'");
    // Counted just before the tick, so that the tick has to add exactly one error of its own.
    const std::size_t errors = shell_.errors.size();
    player_.Tick();  // the timer's move meets the same missing file
    EXPECT_EQ(shell_.errors.size(), errors + 1);
    EXPECT_EQ(Page(), "first");
}

TEST_F(RuntimeTest, unreadableQuestFile_errorShownAndTheStepsAfterTheReadNotDone) {
    const std::string dir = folder_.folder() + "folder.pua";
    // A folder under the quest's name cannot be read as a file, whatever rights the test runs
    // with.
    std::filesystem::create_directory(dir);
    player_.LoadQuestFile(dir);
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_NE(shell_.errors[0].find("folder.pua"), std::string::npos);
    EXPECT_EQ(player_.quest().path(), dir);  // set before the read
    EXPECT_EQ(player_.quest().labels().size(), 0u);
    EXPECT_EQ(player_.host().GetGlobalText("ontimer"), "on_timer");  // the new game is in place
    EXPECT_TRUE(shell_.timerRunning);
}

}  // namespace
}  // namespace korvel
