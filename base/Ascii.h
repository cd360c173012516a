#pragma once
// Byte tests and letter case of ASCII alone, for what HTML, addresses, key names and
// property names spell in Latin letters: a byte of the code page above 127 is never a
// letter, a digit or a space here, and keeps its case. Letter case in the code page,
// for texts and file names a player writes, is base/CaseFold.
#include <string>
#include <string_view>

namespace korvel {

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// HTML's white space: space, tab, line feed, form feed and carriage return.
inline bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }
std::string AsciiLower(std::string_view text);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);
// text without the ASCII white space at either end.
std::string_view TrimAsciiSpace(std::string_view text);

}  // namespace korvel
