#pragma once
// The command line's height: the window's design gives it, and a font a quest sets for
// the line makes it taller where the font's lines need more.
#include <algorithm>

namespace korvel {

inline constexpr int kCommandLineHeight = 21;

// The height for the line's text in a font whose lines are fontHeight pixels high.
inline int CommandLineHeightFor(int fontHeight) { return std::max(kCommandLineHeight, fontHeight + 6); }

}  // namespace korvel
