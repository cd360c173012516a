// A saved game opened again shows its location in its own style, not on the black
// page that script mode's styled writes would give an unstyled game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/runtime/RuntimeFixture.h"

namespace korvel {
namespace {

using test::RuntimeTest;

const char kQuest[] =
    ":room\n"
    "p('You are in the room.')\n"
    "endl\n";

class SaveModuleTest : public RuntimeTest {
protected:
    SaveModuleTest() {
        std::filesystem::create_directories(folder_.folder() + "modules");
        std::filesystem::copy_file(KORVEL_SOURCE_DIR "/modules/save.mmod",
                                   folder_.folder() + "modules/save.mmod");
        player_.CreateInterpreter();  // again, now that save.mmod is on the module path
    }
    // The quest loaded in `player`, moved to the room with `setup` run, then saved.
    std::string SavedGame(Player& player, const std::string& setup) {
        const std::string quest = folder_.write("quest.pua", kQuest);
        player.LoadQuestFile(quest);
        EXPECT_EQ(player.host().RunChunk("current_loc = 'room' proc('room') " + setup +
                                       " assert(save.save('slot'))"),
                  0)
            << player.host().TakeErrorText();
        return folder_.file("slot.sav");
    }
};

TEST_F(SaveModuleTest, unstyledGame_opensOnAFreshWhitePageAtItsLocation) {
    const std::string save = SavedGame(player_, "");
    player_.LoadQuestFile(save);
    EXPECT_TRUE(shell_.errors.empty()) << shell_.errors.front();
    EXPECT_EQ(player_.page().bgColor(), "#ffffff");
    EXPECT_NE(Page().find("You are in the room."), std::string::npos);
    EXPECT_EQ(player_.host().GetGlobalText("current_loc"), "room");
}

TEST_F(SaveModuleTest, styledGame_opensInItsStyleInANewRunOfThePlayer) {
    const std::string save = SavedGame(
        player_, "usefont = true font.bold = true font.color(255, 255, 0) font.backcolor(0, 0, 128)");

    test::FakeShell shell;
    Player next(shell, folder_.folder());  // a new run: its text style starts afresh
    next.LoadQuestFile(folder_.file("quest.pua"));
    next.LoadQuestFile(save);

    EXPECT_TRUE(shell.errors.empty()) << shell.errors.front();
    EXPECT_EQ(next.page().bgColor(), "#000080");
    EXPECT_TRUE(next.style().bold);
    EXPECT_EQ(next.style().color[0], 255);
    EXPECT_EQ(next.style().color[2], 0);
    EXPECT_NE(next.page().stream().find("You are in the room."), std::string::npos);
}

}  // namespace
}  // namespace korvel
