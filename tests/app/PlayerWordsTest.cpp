// What the player is shown in the program's own words comes from the player's
// catalogue: the intro page's file, the menu's question, the open dialog's filter,
// the error boxes and a runaway's message in the page. The Lua error a quest's pcall
// sees stays as it is in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/MenuCommands.h"
#include "app/core/Startup.h"
#include "input/OpenQuestDialog.h"
#include "page/PageDocument.h"
#include "runtime/ScriptHost.h"
#include "tests/app/AppFixture.h"

namespace korvel::test {
namespace {

class PlayerWords : public AppFixture {
protected:
    // The texts are in place before a test calls FormCreate, which already shows the intro page
    // they name.
    void SetUp() override {
        AppFixture::SetUp();
        std::ofstream(ProgramDir() + "intro/other.htm", std::ios::binary) << "The other intro";
        ProgramTexts texts;
        texts.Set(ProgramText::IntroPage, "other.htm");
        texts.Set(ProgramText::RestartQuestion, "Start anew?");
        texts.Set(ProgramText::QuestFiles, "Quest");
        texts.Set(ProgramText::SavedGames, "Save");
        texts.Set(ProgramText::CannotReadFile, "Unreadable: %1 (%2)");
        texts.Set(ProgramText::NotRegularFile, "no plain file");
        // The places are numbered: %1 is the missing quest and %2 the save. Turned round here,
        // they show that the number decides and not the order.
        texts.Set(ProgramText::SaveQuestMissing, "%2 wants %1");
        texts.Set(ProgramText::ScriptTooLong, "Stopped: too long");
        player.setTexts(texts);
    }
};

TEST_F(PlayerWords, introPage_isTheLanguagesFile_atStartAndFromTheMenu) {
    FormCreate(player, {Program()});
    EXPECT_NE(player.page().stream().find("The other intro"), std::string::npos);
    OpenChosenFile(player, WriteQuest("walk.pua"));
    // The quest has replaced the intro, so the text found after MenuCommand must come from the
    // menu.
    ASSERT_EQ(player.page().stream().find("The other intro"), std::string::npos);
    MenuCommand(player);
    EXPECT_NE(player.page().stream().find("The other intro"), std::string::npos);
    EXPECT_TRUE(shell.errors.empty()) << shell.errors.front();
}

TEST_F(PlayerWords, questionAndOpenDialog_askInTheCataloguesWords) {
    FormCreate(player, {Program()});
    // Full screen asks with the RestartQuestion text; the wording alone is checked here, so no
    // answer is queued.
    FullScreenCommand(player);
    OpenQuestDialog(player);
    EXPECT_EQ(shell.questions, std::vector<std::string>{"Start anew?"});
    EXPECT_EQ(shell.openDialogFilters, std::vector<std::string>{"Quest|*.pua|Save|*.sav"});
}

TEST_F(PlayerWords, errorBoxes_tellTheFailureInTheCataloguesWords) {
    FormCreate(player, {Program()});
    const std::string folder = (QuestDir() / "folder.pua").string();
    // A folder instead of a file gives the NotRegularFile reason, which goes into %2 of
    // CannotReadFile.
    std::filesystem::create_directory(folder);
    OpenChosenFile(player, folder);
    const std::string save = (QuestDir() / "slot.sav").string();
    // The quest line names a file that is not there; it is looked for beside the save, so the
    // message holds the full path in QuestDir.
    std::ofstream(save, std::ios::binary) << "-- Korvel save file: open it in the player to go on with the game.\n-- quest: gone.pua\n";
    OpenChosenFile(player, save);
    EXPECT_EQ(shell.errors, (std::vector<std::string>{
                                "Unreadable: " + folder + " (no plain file)",
                                save + " wants " + (QuestDir() / "gone.pua").string()}));
}

TEST_F(PlayerWords, runaway_isToldInThePage_whileTheLuaErrorKeepsItsWords) {
    FormCreate(player, {Program()});
    // 100 ms end the endless loops below soon enough for a test.
    player.host().SetLimits({std::chrono::milliseconds(100), 0});
    std::ofstream(QuestDir() / "spin.pua", std::ios::binary) << ":start\r\nwhile true do end\r\nendl\r\n";
    OpenChosenFile(player, (QuestDir() / "spin.pua").string());
    EXPECT_NE(player.page().stream().find("Stopped: too long"), std::string::npos) << player.page().stream();
    // The built-in words must not reach the page next to the catalogue's.
    EXPECT_EQ(player.page().stream().find(kScriptTooLong), std::string::npos);
    ASSERT_NE(player.host().RunChunk("while true do end"), 0);
    // Compared at the end, as other text may stand before the message. A quest that checks the
    // error for these words thus works in every language.
    EXPECT_TRUE(player.host().TakeErrorText().ends_with(kScriptTooLong));
}

}  // namespace
}  // namespace korvel::test
