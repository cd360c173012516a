// The folders played from: canonical names, the folder alone and not those under it,
// a bound that pushes the longest unused out, and a damaged file that reads as empty and
// costs nothing beside it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/core/PlayedFolders.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

class PlayedFoldersTest : public ::testing::Test {
protected:
    // create_directories makes quests on the way to inner; link is a second way into quests. No
    // list file is written, so a test starts with none.
    PlayedFoldersTest() {
        fs::create_directories(folder_.file("quests/inner"));
        fs::create_symlink(folder_.file("quests"), folder_.file("link"));
    }
    SystemPath Path(const std::string& name) const { return SystemPath::FromSystem(folder_.file(name)); }
    // Canonical, since the temporary folder may itself lie behind a link, and with the trailing
    // slash that names in the list carry.
    std::string Quests() const { return fs::canonical(folder_.file("quests")).string() + "/"; }

    test::TempFolder folder_;  // the current folder too
    // Built from folder_ through Path, so it must stay declared after it.
    PlayedFolders list_{Path("state/played-folders")};
};

struct SpellingCase {
    const char* name;
    const char* file;  // from the temporary folder, the current one
};

class Spellings : public PlayedFoldersTest, public ::testing::WithParamInterface<SpellingCase> {};

TEST_P(Spellings, ofOneFolder_areOneCanonicalName) {
    std::string file = GetParam().file;
    // @ stands for the temporary folder: @link/a.sav becomes its full path, while quests/a.sav
    // stays relative to the current folder.
    if (file[0] == '@') file = folder_.file(file.substr(1));  // absolute
    // The file itself does not exist here; the folder alone has to.
    EXPECT_EQ(CanonicalFolderOf(SystemPath::FromSystem(file)), Quests());
}

const SpellingCase kSpellings[] = {
    {"absolute", "@quests/a.sav"},
    {"relative", "quests/a.sav"},
    {"throughALink", "@link/a.sav"},
    {"withDotDot", "@quests/inner/../a.sav"},
    {"withDotAndDoubleSlash", "quests/.//a.pua"},
};
INSTANTIATE_TEST_SUITE_P(Names, Spellings, ::testing::ValuesIn(kSpellings), test::ByName());

TEST_F(PlayedFoldersTest, folderThatIsNotThere_hasNoCanonicalName) {
    EXPECT_EQ(CanonicalFolderOf(Path("nowhere/a.sav")), std::nullopt);
    EXPECT_EQ(CanonicalFolderOf(SystemPath()), std::nullopt);
}

TEST_F(PlayedFoldersTest, added_isFoundByAnySpellingButFoldersUnderAndAboveItAreNot) {
    EXPECT_FALSE(list_.Has(Quests()));  // no file yet
    list_.Add(*CanonicalFolderOf(Path("link/a.sav")));
    EXPECT_TRUE(list_.Has(*CanonicalFolderOf(Path("quests/inner/../b.pua"))));
    EXPECT_FALSE(list_.Has(*CanonicalFolderOf(Path("quests/inner/b.pua"))));
    // The file lies in the temporary folder itself, the parent of quests.
    EXPECT_FALSE(list_.Has(*CanonicalFolderOf(Path("a.pua"))));
    EXPECT_EQ(list_.Read(), std::vector<std::string>{Quests()});
}

TEST_F(PlayedFoldersTest, namesWithLineBreaksAndPercents_comeBackAsTheyWere) {
    // The file holds one name to a line, so a raw line break would split a name. The percent is
    // escaped too, or the literal %0A of the last name would come back as a line break.
    const std::vector<std::string> names{"/q/50%/", "/q/two\nlines/", "/q/cr\r/", "/q/%0A/"};
    for (const std::string& name : names) list_.Add(name);
    EXPECT_EQ(list_.Read(), names);
}

TEST_F(PlayedFoldersTest, beyondTheBound_theLongestUnusedGoesAndAFolderUsedAgainStays) {
    auto name = [](std::size_t i) { return "/q/" + std::to_string(i) + "/"; };
    for (std::size_t i = 0; i < PlayedFolders::kMost; ++i) list_.Add(name(i));
    // With a bound of 3 the list goes from 0 1 2 to 1 2 0 here, and adding 3 then pushes out 1 and
    // leaves 2 0 3.
    list_.Add(name(0));  // used again: the most recent now
    list_.Add(name(PlayedFolders::kMost));
    const std::vector<std::string> folders = list_.Read();
    ASSERT_EQ(folders.size(), PlayedFolders::kMost);
    EXPECT_FALSE(list_.Has(name(1)));
    EXPECT_TRUE(list_.Has(name(0)));
    EXPECT_TRUE(list_.Has(name(2)));
    EXPECT_EQ(folders.back(), name(PlayedFolders::kMost));
}

struct DamageCase {
    const char* name;
    std::string bytes;
};

class Damaged : public PlayedFoldersTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damaged, list_readsAsEmptyAndTheNextAddLeavesAGoodOneAndNothingElseChanged) {
    const std::string header = "# korvel: the folders played from\n";
    folder_.write("state/played-folders", GetParam().bytes);
    // Neighbours in the same folder: replacing a damaged list must leave them as they are.
    folder_.write("state/settings.conf", "zoom=150\n");
    folder_.write("state/state.stat", std::string(16, '\x01'));
    EXPECT_TRUE(list_.Read().empty());
    EXPECT_FALSE(list_.Has("/q/"));
    list_.Add("/r/");
    // One bad line discards the good ones as well: /q/ is gone although several of the cases hold
    // it as a proper line.
    EXPECT_EQ(folder_.read("state/played-folders"), header + "/r/\n");
    EXPECT_EQ(folder_.read("state/settings.conf"), "zoom=150\n");
    EXPECT_EQ(folder_.read("state/state.stat"), std::string(16, '\x01'));
}

// Stays above kDamage, which is filled from it and from Lines at start-up, in the order of
// definition.
const std::string kHeader = "# korvel: the folders played from\n";
std::string Lines(std::size_t count) {
    std::string text = kHeader;
    for (std::size_t i = 0; i < count; ++i) text += "/q/" + std::to_string(i) + "/\n";
    return text;
}

// A nul would end a plain literal, so those cases give the length: the name with one is /, q, nul,
// / and a line break, 5 bytes.
const DamageCase kDamage[] = {
    {"empty", ""},
    {"noHeader", "/q/\n"},
    {"otherHeader", "# something else\n/q/\n"},
    {"cutShort", kHeader + "/q/\n/q"},
    {"relativeName", kHeader + "/q/\nq/\n"},
    {"nameWithoutTrailingSlash", kHeader + "/q\n"},
    {"emptyLine", kHeader + "/q/\n\n"},
    {"unknownEscape", kHeader + "/q%41/\n"},
    {"nulInAName", kHeader + std::string("/q\0/\n", 5)},
    {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)},
    {"moreLinesThanTheBound", Lines(PlayedFolders::kMost + 1)},
    {"nameLongerThanAnyFolder", kHeader + "/" + std::string(5000, 'a') + "/\n"},
};
INSTANTIATE_TEST_SUITE_P(Files, Damaged, ::testing::ValuesIn(kDamage), test::ByName());

TEST_F(PlayedFoldersTest, fullListWrittenByAdd_readsBackWhole) {
    folder_.write("state/played-folders", Lines(PlayedFolders::kMost));
    // The bound itself is still a good list; one line more, as in moreLinesThanTheBound, is
    // damage.
    EXPECT_EQ(list_.Read().size(), PlayedFolders::kMost);
}

TEST_F(PlayedFoldersTest, path_isInTheStateFolderBesideTheStateFile) {
    EXPECT_EQ(PlayedFoldersPath(folder_.folder()).str(), folder_.folder() + "played-folders");
}

}  // namespace
}  // namespace korvel
