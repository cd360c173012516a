#pragma once
// Windows virtual-key codes, as quests read them in previous_key, and their names in
// korvel-cli scripts and recordings: "A", "7", "Up", "F5", "Space", "Num3", or a code in
// decimal ("38").
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

namespace vk {
// Letters and the main row's digits are their own upper-case ASCII code ('A', '7').
inline constexpr int kBackspace = 8, kTab = 9, kClear = 12, kReturn = 13;
inline constexpr int kShift = 16, kControl = 17, kAlt = 18, kPause = 19, kCapsLock = 20;
inline constexpr int kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36;
inline constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
inline constexpr int kPrintScreen = 44, kInsert = 45, kDelete = 46;
inline constexpr int kLeftWindows = 91, kRightWindows = 92, kApplications = 93;
// The numeric keypad: its digits from kNum0 on, then its operators.
inline constexpr int kNum0 = 96, kNumMultiply = 106, kNumAdd = 107, kNumSubtract = 109,
                     kNumDecimal = 110, kNumDivide = 111;
// F1 to F24 follow each other from kF1.
inline constexpr int kF1 = 112, kF10 = 121, kF12 = 123;
inline constexpr int kNumLock = 144, kScrollLock = 145;
// Punctuation by its place on the US layout: ";", "=", ",", "-", ".", "/", "`", "[", "\",
// "]", "'", and the key left of Z on a 102-key keyboard.
inline constexpr int kSemicolon = 186, kEqual = 187, kComma = 188, kMinus = 189, kPeriod = 190,
                     kSlash = 191, kBackQuote = 192, kBracketLeft = 219, kBackslash = 220,
                     kBracketRight = 221, kQuote = 222, kLessGreater = 226;
}  // namespace vk

// Names in any letter case; a code has two digits at least ("07"), since a single
// digit names that digit's key. Codes from 1 to 255; nothing for anything else.
std::optional<int> VirtualKeyFromName(std::string_view name);
// The name VirtualKeyFromName reads back to the same code (codes from 1 to 255).
std::string VirtualKeyName(int virtualKey);

}  // namespace korvel
