/*
 * Folds code page capitals one byte at a time, and compares texts by folding both sides without
 * building copies.
 */
#include "base/CaseFold.h"

namespace korvel {

char FoldCodePageCase(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    // Both runs keep their small letters 0x20 higher: 'A' (0x41) gives 0x61, and 0xC0 gives 0xE0.
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF)) return static_cast<char>(b + 0x20);
    // These capitals share no common distance to their small letters: 0x80 goes up by 0x10, 0x81
    // by 2, 0xB2 by 1.
    switch (b) {
        case 0x80: return static_cast<char>(0x90);  // Ђ
        case 0x81: return static_cast<char>(0x83);  // Ѓ
        case 0x8A: return static_cast<char>(0x9A);  // Љ
        case 0x8C: return static_cast<char>(0x9C);  // Њ
        case 0x8D: return static_cast<char>(0x9D);  // Ќ
        case 0x8E: return static_cast<char>(0x9E);  // Ћ
        case 0x8F: return static_cast<char>(0x9F);  // Џ
        case 0xA1: return static_cast<char>(0xA2);  // Ў
        case 0xA3: return static_cast<char>(0xBC);  // Ј
        case 0xA5: return static_cast<char>(0xB4);  // Ґ
        case 0xA8: return static_cast<char>(0xB8);  // Ё
        case 0xAA: return static_cast<char>(0xBA);  // Є
        case 0xAF: return static_cast<char>(0xBF);  // Ї
        case 0xB2: return static_cast<char>(0xB3);  // І
        case 0xBD: return static_cast<char>(0xBE);  // Ѕ
        default: return c;
    }
}

bool EqualIgnoringCodePageCase(std::string_view a, std::string_view b) {
    // One byte folds to one byte, so texts of different lengths can't match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCodePageCase(a[i]) != FoldCodePageCase(b[i])) return false;
    return true;
}

}  // namespace korvel
