/*
 * Turns colour texts into window values or normalised texts, and components into text. Window
 * values carry red in the lowest byte while texts put it first, so TextToColor reverses the order.
 * NormalizeHtmlColor tries strict hex, then names, then a fallback that accepts any text, so apart
 * from an empty value and "transparent" every input yields a colour. Only TextToColor rejects
 * input, by throwing.
 */
#include "page/Color.h"

#include <cstdio>
#include <stdexcept>

#include "base/Ascii.h"
#include "base/Text.h"
#include "page/ColorNames.h"

namespace korvel {

namespace {

std::string RgbText(unsigned r, unsigned g, unsigned b) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", r & 0xFF, g & 0xFF, b & 0xFF);
    return text;
}

// "#rgb" and "#rrggbb" with hexadecimal digits only; anything else is empty.
std::string ShortOrLongHex(std::string_view s) {
    if ((s.size() != 4 && s.size() != 7) || s[0] != '#') return {};
    int v[6] = {};
    for (std::size_t i = 1; i < s.size(); ++i)
        if ((v[i - 1] = HexDigitValue(s[i])) < 0) return {};
    // A short digit stands for itself twice, and d * 17 is d * 16 + d: "#1af" gives 17, 170, 255,
    // so "#11aaff".
    if (s.size() == 4) return RgbText(v[0] * 17, v[1] * 17, v[2] * 17);
    return RgbText(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
}

// The legacy fallback: any text becomes a colour by reading it as hex digits in
// three equal parts (non-digits read as 0).
std::string LegacyColor(std::string_view s) {
    if (s.size() > 128) s = s.substr(0, 128);
    if (!s.empty() && s[0] == '#') s.remove_prefix(1);
    std::string digits;
    for (char c : s) digits += HexDigitValue(c) < 0 ? '0' : c;
    while (digits.empty() || digits.size() % 3 != 0) digits += '0';
    // "chucknorris" has become "c00c00000000" here: three parts of 4 digits, whose first two
    // digits each give "#c00000".
    std::size_t length = digits.size() / 3, skip = 0;
    if (length > 8) skip = length - 8, length = 8;
    auto part = [&](int i) { return std::string_view(digits).substr(i * digits.size() / 3 + skip, length); };
    std::string_view r = part(0), g = part(1), b = part(2);
    while (length > 2 && r[0] == '0' && g[0] == '0' && b[0] == '0') {
        r.remove_prefix(1), g.remove_prefix(1), b.remove_prefix(1);
        --length;
    }
    auto value = [&](std::string_view p) {
        unsigned v = 0;
        // Up to three digits leave parts of one digit: "12" is padded to "120" and gives
        // "#010200".
        for (std::size_t i = 0; i < length && i < 2; ++i) v = v * 16 + HexDigitValue(p[i]);
        return v;
    };
    return RgbText(value(r), value(g), value(b));
}

}  // namespace

std::string ColorToText(int red, int green, int blue) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", red & 0xFF, green & 0xFF, blue & 0xFF);
    return text;
}

std::uint32_t TextToColor(std::string_view text) {
    std::string digits;
    // A text that starts with "#" loses every "#", later ones too; in other texts a "#" stays and
    // throws if it is among the first six characters.
    for (char c : text)
        if (c != '#' || text[0] != '#') digits += c;
    if (digits.size() < 6)
        throw std::invalid_argument("Not a colour text (fewer than six digits): " + std::string(text));
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = HexDigitValue(digits[i])) < 0)
            throw std::invalid_argument("Not a colour text: " + std::string(text));
    std::uint32_t red = v[0] * 16 + v[1], green = v[2] * 16 + v[3], blue = v[4] * 16 + v[5];
    return blue << 16 | green << 8 | red;
}

std::string NormalizeHtmlColor(std::string_view value) {
    if (value.empty()) return {};  // only the empty text gives no colour; blanks do
    std::string_view s = TrimAsciiSpace(value);
    if (EqualIgnoringAsciiCase(s, "transparent")) return {};
    if (std::string hex = ShortOrLongHex(s); !hex.empty()) return hex;
    if (const char* named = FindNamedColor(s)) return named;
    return LegacyColor(s);
}

}  // namespace korvel
