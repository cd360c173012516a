/*
 * Checks the contrast ratio of two colours and the replacement text colour that is computed when
 * the ratio is too low. ContrastRatio is tested first with known values, and the table then uses
 * it to confirm each colour that ReadableOn returns. Colours are numbers with red in the lowest
 * byte, so failures printed in hex read blue, green, red.
 */
#include "page/Contrast.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// Window colour values from red, green and blue.
constexpr std::uint32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(Contrast, ratio_runsFromOneToTwentyOne) {
    EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0xFFFFFF, 0x000000), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(60, 40, 30), Rgb(60, 40, 30)), 1.0);
    // Just under the 4.5 that readable text needs, so this grey on white does not pass.
    EXPECT_NEAR(ContrastRatio(Rgb(0x77, 0x77, 0x77), 0xFFFFFF), 4.48, 0.01);  // WCAG's own example
    EXPECT_NEAR(ContrastRatio(0x000000, Rgb(60, 40, 30)), 1.51, 0.01);
}

struct ReadableCase {
    const char* name;
    std::uint32_t text, background, expected;
    // Lets gtest print the case's name instead of its bytes.
    friend void PrintTo(const ReadableCase& c, std::ostream* os) { *os << c.name; }
};

class Readable : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(Readable, isTheNearestColourThatReaches4_5) {
    const ReadableCase& c = GetParam();
    const std::uint32_t shown = ReadableOn(c.text, c.background);
    EXPECT_EQ(shown, c.expected) << std::hex << shown;
    EXPECT_GE(ContrastRatio(shown, c.background), kReadableContrast);
}

// On the grey 119 even white reaches only 4.48, so the text has to go darker, down to 6. Yellow
// loses red and green equally, and its blue stays 0.
INSTANTIATE_TEST_SUITE_P(
    Colours, Readable,
    ::testing::Values(
        ReadableCase{"readable_staysAsItIs", Rgb(240, 220, 180), Rgb(60, 40, 30), Rgb(240, 220, 180)},
        ReadableCase{"blackOnDarkBrown_lightens", 0x000000, Rgb(60, 40, 30), Rgb(147, 147, 147)},
        ReadableCase{"blackOnNearBlack_lightens", 0x000000, Rgb(22, 22, 22), Rgb(127, 127, 127)},
        ReadableCase{"whiteOnWhite_darkens", 0xFFFFFF, 0xFFFFFF, Rgb(118, 118, 118)},
        ReadableCase{"yellowOnWhite_darkensKeepingItsHue", Rgb(255, 255, 0), 0xFFFFFF, Rgb(122, 122, 0)},
        ReadableCase{"greyOnTheSameGrey_goesTheShorterWay", Rgb(119, 119, 119), Rgb(119, 119, 119), Rgb(6, 6, 6)},
        ReadableCase{"highByteOfAColourValue_isIgnored", 0xFF000000, 0x01FFFFFF, 0x000000}),
    test::ByName());

}  // namespace
}  // namespace korvel
