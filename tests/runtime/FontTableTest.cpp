// The script table `font`: its keys, clear, and the colour functions.
#include <gtest/gtest.h>

#include <string>

#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeShell.h"

namespace korvel {
namespace {

// Sets keys of the script table and calls its functions, then checks what a script reads back and
// what reaches the page and the shell. The cases leave their answer in the global r, which the
// fixture's Run returns as text. The later tests ignore that value and look at the page's stream,
// its background colour and the colours the shell was given. The player is made anew for each
// test, so each starts from the default style.
struct FontCase {
    const char* name;
    std::string code;    // leaves its answer in the global r
    std::string answer;
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class FontTable : public ::testing::Test {
protected:
    FontTable() : player_(shell_, std::string(KORVEL_SOURCE_DIR) + "/") {
        player_.CreateInterpreter();
    }
    std::string Run(const std::string& code) {
        EXPECT_EQ(player_.host().RunChunk(code), 0) << code;
        return player_.host().GetGlobalText("r");
    }
    // Declared before the player, which is constructed with it: members are built in this order
    // and destroyed in reverse, so the shell outlives the player.
    test::FakeShell shell_;
    Player player_;
};

class FontKeys : public FontTable, public ::testing::WithParamInterface<FontCase> {};

TEST_P(FontKeys, script_readsBackWhatTheStyleHolds) {
    EXPECT_EQ(Run(GetParam().code), GetParam().answer);
}

// The nil is passed explicitly because that is what asks for the colour. Called with no arguments
// at all, f would set black instead.
const char kColor[] = "function rgb(f) return table.concat({f(nil)}, ',') end ";

// Halves round to the even number: 12.5 gives 12, 13.5 gives 14 and a colour part of 2.5 gives 2.
// Text that is a number is taken as one, and other text counts as 0. Flags follow Lua's truth,
// where 0 and '' are true. In the clear case size, alignment and text colour go back to 16, left
// and black, while the three flags and the background stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontKeys,
    ::testing::Values(
        FontCase{"sizeHalfDown", "font.size = 12.5 r = font.size", "12"},
        FontCase{"sizeHalfUp", "font.size = 13.5 r = font.size", "14"},
        FontCase{"sizeNumericString", "font.size = '20' r = font.size", "20"},
        FontCase{"sizeWord", "font.size = 'big' r = font.size", "0"},
        FontCase{"sizeResetByHost", "r = font.size", "16"},
        FontCase{"boldZeroIsTrue", "font.bold = 0 r = tostring(font.bold)", "true"},
        FontCase{"italicEmptyIsTrue", "font.italic = '' r = tostring(font.italic)", "true"},
        FontCase{"underlineNilIsFalse",
                 "font.underline = true font.underline = nil r = tostring(font.underline)",
                 "false"},
        FontCase{"alignNilIsEmpty", "font.align = nil r = '[' .. font.align .. ']'", "[]"},
        FontCase{"alignNumberAsText", "font.align = 12 r = type(font.align) .. font.align",
                 "string12"},
        FontCase{"otherKeyStoresNothing",
                 "font.weight = 1 r = tostring(rawget(font, 'weight')) .. ' ' .. font.weight",
                 "nil weight"},
        FontCase{"otherNumberKeyComesBackAsText", "r = type(font[5]) .. font[5]", "string5"},
        FontCase{"colorGetterOnExplicitNil", std::string(kColor) +
                 "font.color(1, 2, 3) r = rgb(font.color)", "1,2,3"},
        FontCase{"colorWithoutArgumentsSets", std::string(kColor) +
                 "font.color(1, 2, 3) r = select('#', font.color()) .. ' ' .. rgb(font.color)",
                 "0 0,0,0"},
        FontCase{"colorRounds", std::string(kColor) +
                 "font.color(2.5, '7', 'x') r = rgb(font.color)", "2,7,0"},
        FontCase{"backcolorGetter", std::string(kColor) +
                 "font.backcolor(4, 5, 6) r = rgb(font.backcolor)", "4,5,6"},
        FontCase{"clearKeepsFlagsAndBackground", std::string(kColor) +
                 "font.bold = 1 font.italic = 1 font.underline = 1 font.backcolor(7, 8, 9) "
                 "font.size = 30 font.align = 'center' font.color(1, 2, 3) font.clear() "
                 "r = table.concat({font.size, font.align, rgb(font.color), "
                 "tostring(font.bold), tostring(font.italic), tostring(font.underline), "
                 "rgb(font.backcolor)}, ' ')",
                 "16 left 0,0,0 true true true 7,8,9"}),
    test::ByName());

TEST_F(FontTable, styleKeys_reachTheStyleThatWritesCarry) {
    // Three of the rules above seen in one write: 12.5 becomes 12px, the nil alignment leaves
    // text-align empty, and 0 counts as true and gives bold.
    Run("usefont = true font.size = 12.5 font.align = nil font.bold = 0 p('x')");
    EXPECT_EQ(player_.page().stream(),
              "<div style=\"text-align:\"><span style=\"font-weight:bold;font-style:normal;"
              "font-size:12px; color:#000000; TEXT-DECORATION:none;\">x</span></div>");
}

TEST_F(FontTable, backcolorWithoutArguments_turnsPageAndCommandLineBlack) {
    // Starts from white, so that turning black is a visible change.
    player_.page().setBgColor("#ffffff");
    Run("font.color(255, 128, 0) font.backcolor()");
    EXPECT_EQ(player_.page().bgColor(), "#000000");
    // The first two colours follow the background and the third the text. They hold red in the
    // lowest byte, so 255, 128, 0 is 0x0080FF here, while the page writes it red first as #ff8000.
    EXPECT_EQ(shell_.commandLineColors, (CommandLineColors{0x000000, 0x000000, 0x0080FF}));
}

TEST_F(FontTable, backcolorSetter_recoloursThePageAtOnceEvenWithoutUsefont) {
    Run("font.backcolor(255, 128, 0)");
    EXPECT_EQ(player_.page().bgColor(), "#ff8000");
    EXPECT_EQ(shell_.commandLineColors, (CommandLineColors{0x0080FF, 0x0080FF, 0x000000}));
    // The colour is set on the page itself and nothing is written into the stream.
    EXPECT_TRUE(player_.page().stream().empty());
}

TEST_F(FontTable, backcolorGetter_leavesPageAndCommandLineAlone) {
    player_.page().setBgColor("#123456");
    // Forgets the changes made so far, so that any entry found below comes from the getter.
    shell_.colorChanges.clear();
    Run("font.backcolor(nil)");
    EXPECT_EQ(player_.page().bgColor(), "#123456");
    EXPECT_TRUE(shell_.colorChanges.empty());
}

}  // namespace
}  // namespace korvel
