// Letter case in Windows-1251: every capital the code page holds has its small letter.
#include <gtest/gtest.h>

#include <initializer_list>

#include "base/CaseFold.h"

namespace korvel {
namespace {

TEST(CaseFold, everyCapitalFoldsToItsSmallLetter_otherBytesStay) {
    const struct { unsigned char capital, small; } kPairs[] = {
        {'A', 'a'}, {'Z', 'z'}, {0xC0, 0xE0} /* А */, {0xDF, 0xFF} /* Я */, {0xA8, 0xB8} /* Ё */,
        {0xAF, 0xBF} /* Ї */, {0xA5, 0xB4} /* Ґ */, {0xB2, 0xB3} /* І */, {0xAA, 0xBA} /* Є */,
        {0xA1, 0xA2} /* Ў */, {0x80, 0x90} /* Ђ */, {0x8A, 0x9A} /* Љ */,
    };
    for (const auto& p : kPairs) {
        EXPECT_EQ(FoldCodePageCase(static_cast<char>(p.capital)), static_cast<char>(p.small)) << int(p.capital);
        EXPECT_EQ(FoldCodePageCase(static_cast<char>(p.small)), static_cast<char>(p.small)) << int(p.small);
    }
    for (unsigned char other : std::initializer_list<unsigned char>{'1', '[', 0x98, 0xB9 /* № */, 0xA0, 0xB7 /* · */})
        EXPECT_EQ(FoldCodePageCase(static_cast<char>(other)), static_cast<char>(other)) << int(other);
}

TEST(CaseFold, equalIgnoringCase_foldsBothSidesAndNeedsTheSameLength) {
    EXPECT_TRUE(EqualIgnoringCodePageCase("\xCB\xCE\xC3 Look", "\xEB\xEE\xE3 lOOK"));  // "ЛОГ Look"
    EXPECT_TRUE(EqualIgnoringCodePageCase("\xA8\xEB\xEA\xE0", "\xB8\xCB\xCA\xC0"));    // "Ёлка"
    EXPECT_FALSE(EqualIgnoringCodePageCase("look", "looks"));
    EXPECT_FALSE(EqualIgnoringCodePageCase("\xE5", "\xB8"));  // е and ё are two letters
}

}  // namespace
}  // namespace korvel
