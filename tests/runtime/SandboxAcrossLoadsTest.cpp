// The sandbox belongs to the game that runs: a load that makes no interpreter of its
// own leaves the next load's sandbox as that game has it, and the host's own file
// checks ask the running interpreter, whatever the next load is to get.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

const char kQuest[] = ":start\r\npln('here')\r\nendl\r\n";

struct FailedLoad {
    const char* name;
    const char* file;
};

class SandboxAcrossLoads : public RuntimeTest, public ::testing::WithParamInterface<FailedLoad> {
protected:
    void SetUp() override {
        folder_.write("gone.sav", "-- Korvel save file: open it in the player to go on with the game.\r\n"
                                  "-- quest: gone.pua\r\nx = 1\r\n");
    }
};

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

TEST_F(SandboxAcrossLoads, hostFileWriter_asksTheRunningInterpreterNotTheNextLoad) {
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
