// The command line's colours after a move, from the page the move left: its
// background, and its text colour made readable on it.
#include <gtest/gtest.h>

#include <string>

#include "input/LinkDispatch.h"
#include "page/Contrast.h"
#include "runtime/Player.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

struct ColoursCase {
    const char* name;
    std::string room;  // the code of the location the link leads to
    CommandLineColors expected;
    friend void PrintTo(const ColoursCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLineColours : public ::testing::TestWithParam<ColoursCase> {
protected:
    CommandLineColours() : player_(shell_, std::string(KORVEL_SOURCE_DIR) + "/") {}
    test::FakeShell shell_;
    test::TempFolder folder_;
    Player player_;
};

TEST_P(CommandLineColours, afterAMove_takeThePagesColoursReadably) {
    player_.LoadQuestFile(folder_.write("q.pua", ":start\r\nbtn(\"room\", \"go\")\r\nendl\r\n:room\r\n" +
                                                      GetParam().room + "\r\nendl\r\n"));
    WebBrowser10BeforeNavigate2(player_, "about:blankroom");
    const CommandLineColors& shown = shell_.commandLineColors;
    EXPECT_EQ(shown, GetParam().expected) << std::hex << shown.color << " " << shown.fontColor;
    EXPECT_GE(ContrastRatio(shown.fontColor, shown.color), kReadableContrast);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CommandLineColours,
    ::testing::Values(
        // The demo's lit library: styled text in the colour the quest set.
        ColoursCase{"styledTextOnADarkPage_givesItsColour",
                    "usefont = true font.clear() font.backcolor(60, 40, 30) font.color(240, 220, 180) pln('x')",
                    {0x1E283C, 0x1E283C, 0xB4DCF0}},
        ColoursCase{"bodyTextColour_winsOverTheStyles",
                    "font.color(255, 0, 0) p('<body bgcolor=\"#203040\" text=\"#ffffcc\">')",
                    {0x403020, 0x403020, 0xCCFFFF}},
        // Black on the dark library: the nearest grey that reads.
        ColoursCase{"unreadableText_isTheNearestThatReads", "font.clear() font.backcolor(60, 40, 30)",
                    {0x1E283C, 0x1E283C, 0x939393}},
        ColoursCase{"readableText_staysAsItIs", "p('<body bgcolor=\"#ffffff\" text=\"#333333\">')",
                    {0xFFFFFF, 0xFFFFFF, 0x333333}}),
    test::ByName());

}  // namespace
}  // namespace korvel
