#pragma once
// Small byte-text helpers shared by the page, the runtime and the dispatch.
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// Every occurrence of from (not empty) replaced by to, left to right, without
// looking again at what was put in.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Lines end at CR LF, LF or a lone CR; a last line without an end still counts.
std::vector<std::string_view> SplitLines(std::string_view text);
// The same lines, each ended by CR LF.
std::string JoinLinesWithCrLf(std::string_view text);
// The value of a hexadecimal digit in either case; -1 for any other byte.
int HexDigitValue(char c);

}  // namespace korvel
