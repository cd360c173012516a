// The sandbox belongs to the game that runs: a load that makes no interpreter of its
// own leaves the next load's sandbox as that game has it, and the host's own file
// checks ask the running interpreter, whatever the next load is to get.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "runtime/Quest.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

const char kQuest[] = ":start\r\npln('here')\r\nendl\r\n";

struct FailedLoad {
    const char* name;
    const char* file;
};

class Loads : public RuntimeTest {
protected:
    void SetUp() override {
        folder_.write("gone.sav", "-- Korvel save file: open it in the player to go on with the game.\r\n"
                                  "-- quest: gone.pua\r\nx = 1\r\n");
    }
};

class SandboxAcrossLoads : public Loads, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(SandboxAcrossLoads, loadThatMakesNoInterpreter_leavesTheGamesSandboxForTheNext) {
    for (const bool game : {false, true}) {
        player_.setSandboxed(game);
        LoadQuest("walk.pua", kQuest);
        ASSERT_EQ(player_.interpreterSandboxed(), game);
        player_.setSandboxed(!game);  // as an open asks for it
        player_.LoadQuestFile(folder_.file(GetParam().file));
        EXPECT_EQ(player_.interpreterSandboxed(), game);
        EXPECT_EQ(player_.sandboxed(), game) << "a restart after it would not run as the game runs";
    }
}

const FailedLoad kFailed[] = {{"fileNotThere", "missing.pua"}, {"saveOfAQuestNotThere", "gone.sav"}};
INSTANTIATE_TEST_SUITE_P(Loads, SandboxAcrossLoads, ::testing::ValuesIn(kFailed), ByName());

// Loads asked for while a chunk runs main.process (a drop, a restart) wait for its end.
struct PendingCase {
    const char* name;
    bool game;         // the running game's sandbox
    bool dropped;      // the sandbox the dropped file was given
    bool restart;      // a restart asked for after the drop, before the chunk ends
    bool droppedWins;  // the file that loads at the end: the dropped one, else the game's
};

class PendingLoads : public Loads, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingLoads, loadAskedWhileAChunkRuns_keepsTheSandboxItWasAskedWith) {
    const PendingCase& c = GetParam();
    player_.setSandboxed(c.game);
    const std::string game = LoadQuest("walk.pua", kQuest);
    const std::string dropped = folder_.write("far/dropped.pua", kQuest);
    bool once = false;
    shell_.onProcessEvents = [&] {
        if (std::exchange(once, true)) return;
        player_.setSandboxed(c.dropped);
        player_.LoadQuestFile(dropped);
        if (c.restart) player_.LoadQuestFile(game);
    };
    EXPECT_EQ(player_.RunHook("main.process()"), std::nullopt);
    EXPECT_EQ(player_.quest().path(), c.droppedWins ? dropped : game);
    EXPECT_EQ(player_.interpreterSandboxed(), c.droppedWins ? c.dropped : c.game);
}

const PendingCase kPending[] = {
    {"droppedIntoTheSandbox", false, true, false, true},
    {"droppedTrustedOverASandboxedGame", true, false, false, true},
    {"restartAfterATrustedDropRunsAsTheSandboxedGame", true, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Chunks, PendingLoads, ::testing::ValuesIn(kPending), ByName());

TEST_F(Loads, hostFileWriter_asksTheRunningInterpreterNotTheNextLoad) {
    player_.setSandboxed(true);
    LoadQuest("walk.pua", kQuest);
    player_.setSandboxed(false);
    const std::string outside = "/tmp/korvel-sandbox-across-loads";
    EXPECT_NE(Try("return require('korvel').writefile('" + outside + "', 'x')").find("the sandbox is on"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(outside));
}

}  // namespace
}  // namespace korvel::test
