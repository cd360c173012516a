// Host names are in the quests' code page; the file system spells the same names in
// UTF-8 with "/" only. A name crosses once each way.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "base/FileName.h"
#include "base/Files.h"
#include "base/FolderNames.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

const char kFolderUtf8[] = "\xD0\xBA\xD0\xB2\xD0\xB5\xD1\x81\xD1\x82";  // "квест" in UTF-8
const char kFolder[] = "\xEA\xE2\xE5\xF1\xF2";                          // "квест" in CP1251

TEST(SystemPath, hostName_isSpeltInUtf8WithSlashesAndComesBackAsItWas) {
    const SystemPath path = SystemPath::FromHost(std::string(kFolder) + "\\q.pua");
    EXPECT_EQ(path.str(), std::string(kFolderUtf8) + "/q.pua");
    EXPECT_EQ(path.ToHost(), std::string(kFolder) + "/q.pua");
    EXPECT_EQ(SystemPath::FromHost("plain/ascii.pua").str(), "plain/ascii.pua");
}

TEST(SystemPath, systemName_staysAsTheSystemGaveIt) {
    EXPECT_EQ(SystemPath::FromSystem(kFolderUtf8).str(), kFolderUtf8);
    EXPECT_EQ(HostName(kFolderUtf8), kFolder);
    // A character the code page lacks cannot name a host file: it becomes '?'.
    EXPECT_EQ(HostName("\xE4\xB8\x80.pua"), "?.pua");
}

TEST(Files, fileInCyrillicFolder_isFoundAndRead_missingOneIsNamedByItsHostName) {
    test::TempFolder folder;
    folder.write(std::string(kFolderUtf8) + "/a.txt", "bytes");
    const std::string host = HostName(folder.folder()) + kFolder;
    EXPECT_TRUE(FileExists(SystemPath::FromHost(host + "/a.txt")));
    EXPECT_EQ(ReadFileBytes(SystemPath::FromHost(host + "\\a.txt")), "bytes");
    try {
        ReadFileBytes(SystemPath::FromHost(host + "/b.txt"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + host + "/b.txt\""), std::string::npos) << e.what();
    }
}

// Names as quests made on Windows write them, against files as they lie on the disk.
struct AnyCaseCase {
    const char* name;
    const char* host;    // the name the quest gives, in the quests' code page
    const char* system;  // what the file system is asked for
};

// The folder holds Music/Theme.ogg, "Звуки/Гром.wav" (in UTF-8) and a.txt beside A.TXT.
const AnyCaseCase kAnyCase[] = {
    {"as_written", "Music/Theme.ogg", "Music/Theme.ogg"},
    {"backslashes", "Music\\Theme.ogg", "Music/Theme.ogg"},
    {"other_case", "MUSIC\\theme.OGG", "Music/Theme.ogg"},
    {"cyrillic_other_case", "\xE7\xE2\xF3\xEA\xE8\\\xC3\xD0\xCE\xCC.WAV",
     "\xD0\x97\xD0\xB2\xD1\x83\xD0\xBA\xD0\xB8/\xD0\x93\xD1\x80\xD0\xBE\xD0\xBC.wav"},
    {"exact_wins_over_other_case", "A.TXT", "A.TXT"},
    {"first_of_several_in_other_case", "a.Txt", "A.TXT"},
    {"missing_file_keeps_found_folder", "music/New.sav", "Music/New.sav"},
    {"missing_folder_keeps_the_rest", "Nothing/MUSIC/x", "Nothing/MUSIC/x"},
    {"dot_parts_stay", "./music/../MUSIC/theme.ogg", "./Music/../Music/Theme.ogg"},
};

class AnyCaseTest : public ::testing::TestWithParam<AnyCaseCase> {};

TEST_P(AnyCaseTest, hostName_findsTheFileThatDiffersOnlyInCase) {
    test::TempFolder folder;
    folder.write("Music/Theme.ogg", "x");
    folder.write("\xD0\x97\xD0\xB2\xD1\x83\xD0\xBA\xD0\xB8/\xD0\x93\xD1\x80\xD0\xBE\xD0\xBC.wav", "x");
    folder.write("a.txt", "x");
    folder.write("A.TXT", "x");
    const AnyCaseCase& c = GetParam();
    EXPECT_EQ(SystemPath::FromHost(c.host).str(), c.system);
    // Absolute names take the same way from the root.
    EXPECT_EQ(SystemPath::FromHost(HostName(folder.folder()) + c.host).str(), folder.folder() + c.system);
}

INSTANTIATE_TEST_SUITE_P(Names, AnyCaseTest, ::testing::ValuesIn(kAnyCase),
                         test::ByName());

// A folder is listed once and the listing kept; a file the game writes later (a save)
// or removes is still seen, in the same load.
TEST(FolderListing, keptListing_followsFilesAddedAndRemovedAfterIt) {
    test::TempFolder folder;
    folder.write("Saves/Old.sav", "x");
    // Past the time in which a listing is not trusted to hold the folder's last change.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    FolderListings listings;
    EXPECT_EQ(SystemPath::FromHost("saves\\OLD.SAV", &listings).str(), "Saves/Old.sav");
    folder.write("Saves/New.sav", "x");
    EXPECT_EQ(SystemPath::FromHost("SAVES\\new.SAV", &listings).str(), "Saves/New.sav");
    folder.remove("Saves/Old.sav");
    EXPECT_EQ(SystemPath::FromHost("saves\\OLD.SAV", &listings).str(), "Saves/OLD.SAV");
    EXPECT_EQ(listings.Find("Saves", "OLD.sav"), "");
}

}  // namespace
}  // namespace korvel
