// Host names are in the quests' code page; on disk the same names are UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "page/FileNames.h"
#include "tests/runtime/RuntimeFixture.h"

namespace korvel {
namespace {

using test::RuntimeTest;

const char kFolderUtf8[] = "\xD0\xBA\xD0\xB2\xD0\xB5\xD1\x81\xD1\x82";  // "квест" in UTF-8
const char kFolderCp1251[] = "\xEA\xE2\xE5\xF1\xF2";                    // "квест" in CP1251

TEST(FileNames, cyrillicNames_crossBetweenCodePageAndFileSystem) {
    EXPECT_EQ(ToFileSystem(kFolderCp1251), kFolderUtf8);
    EXPECT_EQ(FromFileSystem(kFolderUtf8), kFolderCp1251);
    EXPECT_EQ(ToFileSystem("plain/ascii.pua"), "plain/ascii.pua");
}

TEST_F(RuntimeTest, questInCyrillicFolder_loadsIncludesAndMovesByItsHostName) {
    folder_.write(std::string(kFolderUtf8) + "/q.pua",
                  "include('" + std::string(kFolderCp1251) + "\\\\part.pua')\np('start')\nendl\n");
    folder_.write(std::string(kFolderUtf8) + "/part.pua", ":room\np('room')\nendl\n");
    const std::string hostPath = FromFileSystem(folder_.folder()) + kFolderCp1251 + "/q.pua";

    player_.LoadQuestFile(hostPath);
    Run("proc('room')");

    EXPECT_TRUE(shell_.errors.empty()) << shell_.errors.front();
    EXPECT_EQ(Page(), "startroom");
}

}  // namespace
}  // namespace korvel
