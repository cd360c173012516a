// Key names of korvel-cli scripts and recordings, both ways.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/VirtualKeys.h"

namespace korvel {
namespace {

// Checks the two directions of key naming against each other. A table fixes what the reader
// accepts: names in any letter case, and decimal codes from 1 to 255. A single digit is the digit
// key, so "0" is 48, while a code below ten needs a leading zero, as in "07". The second test then
// sends each code through its name and back.
TEST(VirtualKeys, names_readAsTheirVirtualKeyCodes) {
    const struct { const char* name; std::optional<int> code; } cases[] = {
        {"A", 65},        {"Z", 90},          {"q", 81},         {"0", 48},       {"9", 57},
        {"Num0", 96},     {"num9", 105},      {"F1", 112},       {"F10", 121},    {"f12", 123},
        {"Space", 32},    {"Esc", 27},        {"Tab", 9},        {"Enter", 13},   {"ENTER", 13},
        {"Backspace", 8}, {"Delete", 46},     {"Insert", 45},    {"Home", 36},    {"End", 35},
        {"PageUp", 33},   {"PageDown", 34},   {"Left", 37},      {"Up", 38},      {"Right", 39},
        {"Down", 40},     {"Shift", 16},      {"Ctrl", 17},      {"38", 38},      {"255", 255},
        {"07", 7},        {"01", 1},          {"0013", 13},
        // Nothing for what names no key.
        {"", std::nullopt},        {"F0", std::nullopt},      {"F13", std::nullopt},
        {"F01", std::nullopt},     {"Num10", std::nullopt},   {"Num", std::nullopt},
        {"00", std::nullopt},      {"256", std::nullopt},     {"-5", std::nullopt},
        {"Alt", std::nullopt},     {"Uparrow", std::nullopt}, {"+", std::nullopt},
        {"\xC0", std::nullopt},    {"3 ", std::nullopt},      {" Up", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromName(c.name), c.code) << '"' << c.name << '"';
}

TEST(VirtualKeys, everyCode_hasANameThatReadsBack) {
    // Starts at 1 because 0 is no key: "00" reads as nothing.
    for (int code = 1; code <= 255; ++code) {
        const std::string name = VirtualKeyName(code);
        EXPECT_EQ(VirtualKeyFromName(name), code) << name;
    }
    EXPECT_EQ(VirtualKeyName(38), "Up");
    EXPECT_EQ(VirtualKeyName(65), "A");
    EXPECT_EQ(VirtualKeyName(100), "Num4");
    EXPECT_EQ(VirtualKeyName(123), "F12");
    // A code without a word of its own is named by its decimal number.
    EXPECT_EQ(VirtualKeyName(186), "186");
    // Padded to two digits, as a bare "7" would read back as the digit key, 55.
    EXPECT_EQ(VirtualKeyName(7), "07");
}

}  // namespace
}  // namespace korvel
