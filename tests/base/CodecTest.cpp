/*
 * Checks the conversion between the quests' Windows-1251 bytes and UTF-8 in both directions. What
 * has no counterpart is replaced, by U+FFFD on the way to UTF-8 and by a question mark on the way
 * back, and the text around it survives.
 */
#include <gtest/gtest.h>

#include "base/Codec.h"

using namespace korvel;

TEST(Codec, toUtf8_byteWithoutCharacter_becomesReplacementCharacterAndTheRestSurvives) {
    EXPECT_EQ(QuestCodec().toUtf8("a\x98\xCF\x98"), "a\xEF\xBF\xBD\xD0\x9F\xEF\xBF\xBD");
}

TEST(Codec, everyOtherByte_roundTripsThroughUtf8) {
    std::string all;
    // Byte 0x98 is left out because it has no character in Windows-1251 and would not come back.
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b);
    std::string utf8 = QuestCodec().toUtf8(all);
    EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(QuestCodec().fromUtf8(utf8), all);
}

TEST(Codec, cyrillicText_convertsBothWays) {
    // "Привет" in Windows-1251 and in UTF-8
    EXPECT_EQ(QuestCodec().toUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    EXPECT_EQ(QuestCodec().fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

TEST(Codec, fromUtf8_characterOutsideCodePageOrMalformedInput_becomesQuestionMark) {
    // A whole character gives one question mark, though it takes three bytes.
    EXPECT_EQ(QuestCodec().fromUtf8("a\xE4\xB8\x80z"), "a?z");          // U+4E00
    EXPECT_EQ(QuestCodec().fromUtf8("a\xFF\xC3z"), "a??z");             // stray bytes
    EXPECT_EQ(QuestCodec().fromUtf8("a\xE4\xB8"), "a?");                // cut sequence
    EXPECT_EQ(QuestCodec().fromUtf8("\xEF\xBF\xBD"), "?");
}

TEST(Codec, longText_isConvertedWhole) {
    std::string text(100000, '\xE0');
    // 0xE0 is a Cyrillic letter, two bytes in UTF-8, so 100000 bytes become 200000.
    EXPECT_EQ(QuestCodec().toUtf8(text).size(), 200000u);
    EXPECT_EQ(QuestCodec().fromUtf8(QuestCodec().toUtf8(text)), text);
}

TEST(Codec, unknownCodePage_throws) { EXPECT_THROW(Codec("NO-SUCH-PAGE"), std::invalid_argument); }
