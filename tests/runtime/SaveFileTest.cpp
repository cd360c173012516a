// How a save names its quest: the header the player reads back without running the save.
#include <gtest/gtest.h>

#include <string>

#include "runtime/SaveFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// "Мои квесты", "лес.pua" in the quests' code page.
const std::string kQuests = "\xCC\xEE\xE8 \xEA\xE2\xE5\xF1\xF2\xFB";
// A hex escape takes in every hex digit that follows it. The dot ends the last one here; a letter
// from a to f in its place would be read as part of the byte.
const std::string kForest = "\xEB\xE5\xF1.pua";

// An empty quest means that the head names none.
struct HeaderCase {
    const char* name;
    std::string head;
    std::string quest;
};

// Googletest finds this through the argument's type, so it must stay in the same namespace as
// HeaderCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class SaveHeaders : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(SaveHeaders, head_namesTheQuestOnlyWhenItIsASaveHeader) {
    EXPECT_EQ(SaveHeaderQuestName(GetParam().head), GetParam().quest);
}

// The header counts only as the whole first line: the cases below put a word behind it or a line
// before it, and either way no quest is named.
const std::string kFirst = "-- Korvel save file: open it in the player to go on with the game.";

// The name runs to the end of its line. In "crlf" the carriage return is cut off with the line
// feed, and in "blanksKept" the text simply ends while the blanks inside the name stay. An empty
// name gives the same "" as a missing line.
INSTANTIATE_TEST_SUITE_P(
    Heads, SaveHeaders,
    ::testing::Values(
        HeaderCase{"save", kFirst + "\n-- quest: walk.pua\nlocal G = _G\n", "walk.pua"},
        HeaderCase{"crlf", kFirst + "\r\n-- quest: ../" + kForest + "\r\nx", "../" + kForest},
        HeaderCase{"blanksKept", kFirst + "\n-- quest: " + kQuests + "/a b.pua", kQuests + "/a b.pua"},
        HeaderCase{"olderSave", kFirst + "\nlocal G, C, t = _G, table.concat, {}\n", ""},
        HeaderCase{"headerOnly", kFirst, ""},
        HeaderCase{"emptyName", kFirst + "\n-- quest: \n", ""},
        HeaderCase{"notASave", "-- quest: walk.pua\n" + kFirst + "\n", ""},
        HeaderCase{"headerNotAlone", kFirst + " (copy)\n-- quest: walk.pua\n", ""},
        HeaderCase{"empty", "", ""}),
    test::ByName());

class SavedQuests : public ::testing::Test {
protected:
    // Writes only the save, not the quest it names; a test that needs the quest to be there writes
    // it first.
    std::string WriteSave(const std::string& name, const std::string& quest) {
        return folder_.write(name, kFirst + "\n-- quest: " + quest + "\n");
    }
    test::TempFolder folder_;
};

// "saves/" and "../walk.pua" must be folded into the folder's own walk.pua, with no "saves/.."
// left in the path.
TEST_F(SavedQuests, relativeName_countsFromTheSavesFolder) {
    folder_.write("walk.pua", "endl\n");
    const SavedQuest saved = FindSavedQuest(WriteSave("saves/slot.sav", "../walk.pua"));
    EXPECT_EQ(saved.path, folder_.file("walk.pua"));
    EXPECT_EQ(saved.problem, std::nullopt);
}

// The save is opened by a relative name, so this works only while the current directory is the
// test's folder.
TEST_F(SavedQuests, relativeSaveName_givesTheQuestRelativeToo) {
    folder_.write("walk.pua", "endl\n");
    WriteSave("saves/slot.sav", "../walk.pua");
    EXPECT_EQ(FindSavedQuest("saves/slot.sav").path, "walk.pua");
}

// The quest lies in far/ and the save above it, so joining the save's folder to the name would
// give a wrong path.
TEST_F(SavedQuests, absoluteName_isTakenAsItIs) {
    const std::string quest = folder_.write("far/walk.pua", "endl\n");
    EXPECT_EQ(FindSavedQuest(WriteSave("slot.sav", quest)).path, quest);
}

// The path is filled in even though the quest is missing, and the problem lists the quest first,
// then the save.
TEST_F(SavedQuests, questThatIsNotThere_isAProblemNamingBoth) {
    const SavedQuest saved = FindSavedQuest(WriteSave("slot.sav", "gone.pua"));
    EXPECT_EQ(saved.path, folder_.file("gone.pua"));
    EXPECT_EQ(saved.problem, (ProgramMessage{ProgramText::SaveQuestMissing,
                                             {folder_.file("gone.pua"), folder_.file("slot.sav")}}));
}

// An empty path has two causes here. The file notes.txt exists, so it is its name that rules it
// out; missing.sav cannot be read at all.
TEST_F(SavedQuests, nameThatIsNoQuestFile_orNoFile_isPlayedAsAScript) {
    folder_.write("notes.txt", "p('x')\n");
    EXPECT_EQ(FindSavedQuest(WriteSave("slot.sav", "notes.txt")).path, "");
    EXPECT_EQ(FindSavedQuest(folder_.file("missing.sav")).path, "");
}

}  // namespace
}  // namespace korvel
