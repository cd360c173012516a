#pragma once
// Letter case in the quests' code page (Windows-1251), as the window's controls
// compare texts: ASCII letters, А-Я with а-я, and Ё with ё.
#include <string_view>

namespace korvel {

// The small letter of a capital; any other byte as it is.
char FoldCase(char c);
// Equal byte by byte once both are folded.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace korvel
