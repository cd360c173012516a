// A saved game opened again shows its location in its own style, not on the black
// page that script mode's styled writes would give an unstyled game.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "base/FileName.h"
#include "page/PageDocument.h"
#include "page/TextStyle.h"
#include "runtime/SaveFile.h"

#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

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

struct QuestLineCase {
    const char* name;
    std::string quest;  // the quest loaded (a host name), none when empty
    std::string save;   // the name given to save.save
    std::string secondLine;
};

void PrintTo(const QuestLineCase& c, std::ostream* os) { *os << c.name; }

class SaveQuestLine : public SaveModuleTest, public ::testing::WithParamInterface<QuestLineCase> {};

const std::string kNoQuestLine = "local G, C, t = _G, table.concat, {}";

// The save's second line names its quest from the save's folder, or the file has none;
// the player finds the quest again by that name.
TEST_P(SaveQuestLine, save_namesTheQuestOnItsSecondLine) {
    const QuestLineCase& c = GetParam();
    std::filesystem::create_directories(folder_.folder() + "saves");
    if (!c.quest.empty()) {
        // The file system spells the name in UTF-8; the player names it in its code page.
        folder_.write(SystemPath::FromHost(c.quest).str(), kQuest);
        player_.LoadQuestFile(folder_.folder() + c.quest);
        ASSERT_NE(player_.page().stream().find("room"), std::string::npos) << "quest loaded";
    }
    // Named whole: a relative name would start from the quest's folder.
    ASSERT_EQ(player_.host().RunChunk("assert(save.save('" + folder_.folder() + c.save + "'))"), 0)
        << player_.host().TakeErrorText();

    const std::string text = folder_.read(c.save + ".sav");
    const std::size_t first = text.find('\n');
    EXPECT_EQ(text.substr(first + 1, text.find('\n', first + 1) - first - 1), c.secondLine);
    if (c.secondLine != kNoQuestLine) {
        const SavedQuest saved = FindSavedQuest(folder_.file(c.save + ".sav"));
        EXPECT_EQ(saved.path, folder_.folder() + c.quest);
        EXPECT_EQ(saved.problem, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveQuestLine,
    ::testing::Values(
        QuestLineCase{"sameFolder", "quest.pua", "slot", "-- quest: quest.pua"},
        QuestLineCase{"saveInSubfolder", "quest.pua", "saves/slot", "-- quest: ../quest.pua"},
        QuestLineCase{"questInSubfolder", "games/quest.pua", "slot", "-- quest: games/quest.pua"},
        QuestLineCase{"blanksAndCyrillic", "\xCC\xEE\xE8 \xEA\xE2\xE5\xF1\xF2\xFB/quest.pua",
                      "saves/slot", "-- quest: ../\xCC\xEE\xE8 \xEA\xE2\xE5\xF1\xF2\xFB/quest.pua"},
        QuestLineCase{"noQuest", "", "slot", kNoQuestLine},
        QuestLineCase{"lineBreakInName", "two\nlines.pua", "slot", kNoQuestLine}),
    test::ByName());

// A player in a process of its own that saves the game as "slot" again and again, its
// game holding a long text of its own mark.
pid_t SavingPlayer(const std::string& folder, char mark) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    test::FakeShell shell;
    Player player(shell, folder);
    player.LoadQuestFile(folder + "quest.pua");
    const int status = player.host().RunChunk(std::string("mark = string.rep('") + mark +
                                              "', 50000) for i = 1, 150 do assert(save.save('slot')) end");
    if (status != 0) std::fprintf(stderr, "%s\n", player.host().TakeErrorText().c_str());
    std::fflush(stderr);
    ::_exit(status == 0 ? 0 : 1);
}

TEST_F(SaveModuleTest, twoPlayersSavingOneNameInOneFolder_neitherFailsNorTearsTheSave) {
    folder_.write("quest.pua", kQuest);
    const pid_t writers[] = {SavingPlayer(folder_.folder(), 'a'), SavingPlayer(folder_.folder(), 'b')};
    const std::string end = "proc(current_loc) end\n";
    int running = 2, torn = 0, looks = 0;
    while (running > 0) {
        const std::string text = folder_.read("slot.sav");
        ++looks;
        if (!text.empty() && (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0))
            ++torn;
        for (pid_t writer : writers) {
            int status = 0;
            if (::waitpid(writer, &status, WNOHANG) != writer) continue;
            --running;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        }
    }
    EXPECT_EQ(torn, 0) << "torn in " << torn << " of " << looks << " looks";
    Run("ok, message = save.load('slot')");
    EXPECT_EQ(Eval("ok"), "true") << Eval("message");
    EXPECT_TRUE(Eval("mark:sub(1, 1)") == "a" || Eval("mark:sub(1, 1)") == "b");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.folder()), {}), 3)
        << "modules, quest.pua, slot.sav and nothing else";
}

TEST_F(SaveModuleTest, hostModule_isRequiredByNameAndIsNoGlobal) {
    EXPECT_EQ(Eval("korvel"), "nil");
    EXPECT_EQ(Eval("require('korvel').questfile()"), "nil");
    folder_.write("quest.pua", kQuest);
    player_.LoadQuestFile("quest.pua");
    EXPECT_EQ(Eval("require('korvel').questfile()"), folder_.folder() + "quest.pua");
    EXPECT_EQ(Eval("require('korvel').relativename('games/q.pua', 'saves/')"), "../games/q.pua");
}

}  // namespace
}  // namespace korvel
