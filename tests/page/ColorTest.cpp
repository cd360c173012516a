/*
 * Checks colour conversion with tables of cases: channels to "#RRGGBB" text, that text back to a
 * number, and HTML attribute values to lower-case "#rrggbb". A round trip ties the first two
 * together, so their channel order must agree.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "page/Color.h"

using namespace korvel;

// Channels wrap instead of being clamped: 256 gives 00 and -1 gives FF.
TEST(Color, colorToText_usesLowEightBitsInUpperCase) {
    struct Case { int r, g, b; const char* text; };
    for (const Case& c : {Case{255, 128, 0, "#FF8000"}, Case{0, 0, 0, "#000000"}, Case{256, -1, 171, "#00FFAB"},
                          Case{255, 255, 255, "#FFFFFF"}})
        EXPECT_EQ(ColorToText(c.r, c.g, c.b), c.text) << c.r << "," << c.g << "," << c.b;
}

// Every '#' is skipped and digits past the sixth are ignored: "##12#3456" reads as 12, 34, 56 and
// packs to 0x563412.
TEST(Color, textToColor_readsRedIntoTheLowByte) {
    struct Case { const char* text; std::uint32_t color; };
    for (const Case& c : {Case{"#ff8000", 0x0080FF}, Case{"ff8000", 0x0080FF}, Case{"#ff8000aa", 0x0080FF},
                          Case{"#FFFFFF", 0xFFFFFF}, Case{"#0000ff", 0xFF0000}, Case{"##12#3456", 0x563412}})
        EXPECT_EQ(TextToColor(c.text), c.color) << c.text;
}

TEST(Color, textToColor_roundTripsColorToText) {
    for (int v : {0, 1, 127, 128, 254, 255})
        EXPECT_EQ(TextToColor(ColorToText(v, 255 - v, v / 2)),
                  static_cast<std::uint32_t>((v / 2) << 16 | (255 - v) << 8 | v));
}

TEST(Color, textToColor_badDigitsOrShortText_throws) {
    for (const char* text : {"#gg0000", "#12345z", "#12345", "", "#", "12 456"})
        EXPECT_THROW(TextToColor(text), std::invalid_argument) << text;
}

TEST(Color, normalizeHtmlColor_followsTheLegacyColourRules) {
    struct Case { const char* value; const char* color; };
    // In "chucknorris" non-hex letters become 0 and the text is padded to c00c00000000, split into
    // c00c, 0000, 0000 and cut to two digits each: #c00000. An empty result means no colour, yet a
    // lone blank gives black.
    for (const Case& c : {
             Case{"#FFFFFF", "#ffffff"}, Case{"#f80", "#ff8800"}, Case{"red", "#ff0000"},
             Case{"  Navy ", "#000080"}, Case{"LightGoldenRodYellow", "#fafad2"}, Case{"rebeccapurple", "#663399"},
             Case{"grey", "#808080"}, Case{"ff8000", "#ff8000"}, Case{"#ff80", "#ff8000"},
             Case{"chucknorris", "#c00000"}, Case{"#zzzzzz", "#000000"}, Case{" ", "#000000"},
             Case{"#1234567890ab", "#125690"}, Case{"abc", "#0a0b0c"}, Case{"#ff8000aa", "#ff00aa"},
             Case{"000000001200000034000000560", "#000356"},
             Case{"transparent", ""}, Case{" TRANSPARENT ", ""}, Case{"", ""}})
        EXPECT_EQ(NormalizeHtmlColor(c.value), c.color) << '"' << c.value << '"';
}
