/*
 * Translates between key names and virtual-key codes in both directions, with one table of named
 * keys serving both. Reading tries a single character first, then the table, then the numbered
 * keypad and function keys, and a decimal code last. Writing picks among the same forms from the
 * code's side, so the two must change together to keep codes 1 to 255 reading back unchanged.
 */
#include "base/VirtualKeys.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "base/Ascii.h"


namespace korvel {
namespace {

struct NamedKey {
    const char* name;
    int code;
};

// Keys without a character of their own; letters, digits, Num0-Num9 and F1-F12
// are read by rule below.
const NamedKey kNamedKeys[] = {
    {"Backspace", vk::kBackspace}, {"Tab", vk::kTab},       {"Enter", vk::kReturn},
    {"Shift", vk::kShift},         {"Ctrl", vk::kControl},  {"Esc", vk::kEscape},
    {"Space", vk::kSpace},         {"PageUp", vk::kPageUp}, {"PageDown", vk::kPageDown},
    {"End", vk::kEnd},             {"Home", vk::kHome},     {"Left", vk::kLeft},
    {"Up", vk::kUp},               {"Right", vk::kRight},   {"Down", vk::kDown},
    {"Insert", vk::kInsert},       {"Delete", vk::kDelete},
};

using vk::kF1;
using vk::kNum0;

// "Num3" and "F12": the number after the prefix, from low to high; -1 otherwise.
int NumberAfter(std::string_view name, std::string_view prefix, int low, int high) {
    if (name.size() <= prefix.size() || !EqualIgnoringAsciiCase(name.substr(0, prefix.size()), prefix))
        return -1;
    std::string_view digits = name.substr(prefix.size());
    if (digits.size() > 1 && digits[0] == '0') return -1;
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Leftover text refuses "F5x"; from_chars accepts a minus sign, so "Num-1" is turned away only
    // by the range check below.
    if (error != std::errc() || end != digits.data() + digits.size()) return -1;
    return value >= low && value <= high ? value : -1;
}

// A code in decimal: two digits at least, so that "7" stays the key 7 ("07" is 7).
std::optional<int> DecimalCode(std::string_view name) {
    if (name.size() < 2 || !std::all_of(name.begin(), name.end(), IsAsciiDigit)) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // With nothing but digits here, the error can only mean overflow; "00" and "256" fail the
    // range.
    if (error != std::errc() || value < 1 || value > 255) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> VirtualKeyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        // The character is its own code: "7" gives 55.
        if (IsAsciiDigit(c)) return c;
        if (c >= 'A' && c <= 'Z') return c;
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        return std::nullopt;
    }
    for (const NamedKey& key : kNamedKeys)
        if (EqualIgnoringAsciiCase(name, key.name)) return key.code;
    if (int n = NumberAfter(name, "Num", 0, 9); n >= 0) return kNum0 + n;
    if (int n = NumberAfter(name, "F", 1, 12); n >= 0) return kF1 + n - 1;
    return DecimalCode(name);
}

std::string VirtualKeyName(int virtualKey) {
    const int code = virtualKey;
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return std::string(1, static_cast<char>(code));
    if (code >= kNum0 && code <= kNum0 + 9) return "Num" + std::to_string(code - kNum0);
    // 123 gives "F12", while 124 falls through to "124", as the reader takes F numbers only up to
    // 12.
    if (code >= kF1 && code < kF1 + 12) return "F" + std::to_string(code - kF1 + 1);
    auto named = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                              [&](const NamedKey& key) { return key.code == code; });
    if (named != std::end(kNamedKeys)) return named->name;
    // 1 becomes "01", because "1" would read back as 49. 0 and negative values give text too, such
    // as "00" or "-5", which VirtualKeyFromName refuses.
    return (code >= 0 && code < 10 ? "0" : "") + std::to_string(code);
}

}  // namespace korvel
