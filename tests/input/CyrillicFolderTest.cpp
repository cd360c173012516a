// A quest in a folder with a Cyrillic name, opened by an absolute and by a relative
// name, played click by click: every file it names is found, and a file that is not
// there is named in the error as the quest wrote it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/FileName.h"
#include "base/Files.h"
#include "input/LinkDispatch.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// The same names in the file system's UTF-8 and in the quests' code page.
const std::string kQuestsUtf8 = "\xD0\x9A\xD0\xB2\xD0\xB5\xD1\x81\xD1\x82\xD1\x8B";  // "Квесты"
const std::string kQuests = "\xCA\xE2\xE5\xF1\xF2\xFB";
const std::string kPartsUtf8 = "\xD0\xA7\xD0\xB0\xD1\x81\xD1\x82\xD0\xB8";  // "Части"
const std::string kParts = "\xD7\xE0\xF1\xF2\xE8";
const std::string kPicturesUtf8 = "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB8\xD0\xBD\xD0\xBA\xD0\xB8";  // "Картинки"
const std::string kPictures = "\xCA\xE0\xF0\xF2\xE8\xED\xEA\xE8";
const std::string kHall = "\xE7\xE0\xEB";               // "зал"
const std::string kCellar = "\xEF\xEE\xE3\xF0\xE5\xE1";  // "погреб"

struct OpenCase {
    const char* name;
    bool absolute;  // else "../Квесты/q.pua" from inside the quest's folder
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class CyrillicFolder : public ::testing::TestWithParam<OpenCase> {
protected:
    CyrillicFolder() : player_(shell_, folder_.folder()) {
        folder_.write(kQuestsUtf8 + "/q.pua",
                      "include('" + kParts + "\\\\part.pua')\n"
                      "p('<img src=\"" + kPictures + "/door.png\">')\n"
                      "btn('" + kHall + "', 'Hall')\nendl\n"
                      ":" + kHall + "\np('In the hall.')\nbtn('" + kCellar + "', 'Down')\nendl\n");
        folder_.write(kQuestsUtf8 + "/" + kPartsUtf8 + "/part.pua",
                      ":" + kCellar + "\np('In the cellar.')\nendl\n");
        folder_.write(kQuestsUtf8 + "/" + kPicturesUtf8 + "/door.png", "png");
        std::filesystem::current_path(folder_.file(kQuestsUtf8));
    }

    std::string QuestName() const {
        return GetParam().absolute ? HostName(folder_.folder()) + kQuests + "/q.pua"
                                   : "../" + kQuests + "/q.pua";
    }
    void Click(const std::string& target) { WebBrowser10BeforeNavigate2(player_, "about:blank" + target); }
    bool PageShows(const std::string& text) const {
        return player_.page().stream().find(text) != std::string::npos;
    }

    test::TempFolder folder_;
    test::FakeShell shell_;
    Player player_;
};

TEST_P(CyrillicFolder, questIsPlayedThroughWithItsIncludedFilesAndImages) {
    player_.LoadQuestFile(QuestName());
    ASSERT_EQ(player_.page().imageCount(), 1u);
    EXPECT_TRUE(FileExists(SystemPath::FromHost(player_.page().imageSrc(0)))) << player_.page().imageSrc(0);

    Click(kHall);
    EXPECT_TRUE(PageShows("In the hall."));
    Click(kCellar);
    EXPECT_TRUE(PageShows("In the cellar."));
    EXPECT_TRUE(shell_.errors.empty()) << shell_.errors.front();
}

TEST_P(CyrillicFolder, missingFile_isNamedAsTheQuestWroteIt) {
    player_.LoadQuestFile(QuestName());
    std::filesystem::remove(folder_.file(kQuestsUtf8 + "/q.pua"));
    Click(kHall);
    ASSERT_EQ(shell_.errors.size(), 1u);
    EXPECT_NE(shell_.errors[0].find("\"" + QuestName() + "\""), std::string::npos) << shell_.errors[0];
}

INSTANTIATE_TEST_SUITE_P(Names, CyrillicFolder,
                         ::testing::Values(OpenCase{"absolute", true}, OpenCase{"relative", false}),
                         test::ByName());

}  // namespace
}  // namespace korvel
