// ASCII's letter case and white space, kept apart from the code page's letters.
#include <gtest/gtest.h>

#include "base/Ascii.h"

namespace korvel {
namespace {

TEST(Ascii, latinLettersFold_theCodePagesLettersDoNot) {
    EXPECT_EQ(AsciiLower("BODY Bgcolor"), "body bgcolor");
    EXPECT_EQ(AsciiLower("\xC0\xC1\xA8[@Z"), "\xC0\xC1\xA8[@z");  // "АБЁ" stays
    EXPECT_TRUE(EqualIgnoringAsciiCase("TransParent", "transparent"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("\xCB\xCE\xC3", "\xEB\xEE\xE3"));  // "ЛОГ", "лог"
    EXPECT_FALSE(EqualIgnoringAsciiCase("look", "looks"));
}

TEST(Ascii, whiteSpaceIsHtmlsFive_noVerticalTabNorNoBreakSpace) {
    for (char c : {' ', '\t', '\n', '\f', '\r'}) EXPECT_TRUE(IsAsciiSpace(c)) << int(c);
    for (char c : {'\v', '\xA0', '\0', 'a'}) EXPECT_FALSE(IsAsciiSpace(c)) << int(c);
    EXPECT_EQ(TrimAsciiSpace(" \t\r\n\fa b\f "), "a b");
    EXPECT_EQ(TrimAsciiSpace("\xA0x\v"), "\xA0x\v");
}

}  // namespace
}  // namespace korvel
