// Names worked out on the names alone: relative names between a save's folder and its
// quest, absolute names, and the scheme an address begins with.
#include <gtest/gtest.h>

#include <string>

#include "base/PathNames.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

struct NameCase {
    const char* name;
    std::string file, folder, relative;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class RelativeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RelativeNames, fileSeenFromFolder_isNamedRelativeWhenTheyShareAFolder) {
    const NameCase& c = GetParam();
    EXPECT_EQ(RelativeName(c.file, c.folder), c.relative);
    // What the name leads back to from the folder.
    EXPECT_EQ(ResolveName(c.relative, c.folder), LexicalName(c.file));
}

// "Мои квесты/лес.pua" and "сохранения" in the quests' code page.
const std::string kQuests = "\xCC\xEE\xE8 \xEA\xE2\xE5\xF1\xF2\xFB";
const std::string kForest = "\xEB\xE5\xF1.pua";
const std::string kSaves = "\xF1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xFF";

INSTANTIATE_TEST_SUITE_P(
    Names, RelativeNames,
    ::testing::Values(
        NameCase{"sameFolder", "/home/a/quests/walk.pua", "/home/a/quests", "walk.pua"},
        NameCase{"folderWithSlash", "/home/a/quests/walk.pua", "/home/a/quests/", "walk.pua"},
        NameCase{"questInSubfolder", "/home/a/quests/walk/walk.pua", "/home/a/quests",
                 "walk/walk.pua"},
        NameCase{"saveInSubfolder", "/home/a/quests/walk.pua", "/home/a/quests/saves",
                 "../walk.pua"},
        NameCase{"siblingFolder", "/home/a/quests/walk.pua", "/home/a/saves",
                 "../quests/walk.pua"},
        NameCase{"partsCompareWhole", "/home/ab/walk.pua", "/home/a", "../ab/walk.pua"},
        NameCase{"onlyTheRootShared", "/opt/walk.pua", "/home/a", "/opt/walk.pua"},
        NameCase{"dotsResolved", "/home/a/./quests/../quests/walk.pua", "/home/a/quests/saves/..",
                 "walk.pua"},
        NameCase{"backslashes", "/home/a\\quests\\walk.pua", "/home/a/saves",
                 "../quests/walk.pua"},
        NameCase{"cyrillicAndSpaces", "/home/a/" + kQuests + "/" + kForest, "/home/a/" + kSaves,
                 "../" + kQuests + "/" + kForest}),
    test::ByName());

TEST(AbsoluteNames, relativeNameCountsFromTheCurrentFolderWhenThatIsKnown) {
    EXPECT_EQ(AbsoluteName("walk.pua", "/home/a/quests"), "/home/a/quests/walk.pua");
    EXPECT_EQ(AbsoluteName("../saves/x.sav", "/home/a/quests/"), "/home/a/saves/x.sav");
    EXPECT_EQ(AbsoluteName("/opt/./walk.pua", "/home/a"), "/opt/walk.pua");
    EXPECT_EQ(AbsoluteName("/opt/walk.pua", ""), "/opt/walk.pua");
    EXPECT_EQ(AbsoluteName("walk.pua", ""), "");
}

TEST(UrlSchemes, anAddressBeginsWithItsSchemeInLowerCase) {
    const struct { const char* address; const char* scheme; } cases[] = {
        {"file:///music/a.wav", "file"}, {"HTTP://example.org/", "http"}, {"about:blank", "about"},
        {"svn+ssh://host/x", "svn+ssh"}, {"c:\\music\\a.mid", "c"},   {"a1.b-c:x", "a1.b-c"},
        // Nothing before the first ":" that is not a scheme.
        {"music/a.wav", ""},  {"1abc:x", ""},  {":x", ""},  {"a b:x", ""},  {"dir/a:b", ""},
        {"\xEC\xF3\xE7:x", ""},  // a word of the code page's letters ("муз")
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlScheme(c.address), c.scheme) << '"' << c.address << '"';
}

}  // namespace
}  // namespace korvel
