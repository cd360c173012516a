#pragma once
// Letter case in the quests' code page (Windows-1251), as the desktop the quests were
// made on compares texts and file names: ASCII letters, the Cyrillic alphabet with Ё,
// and the letters of the other Cyrillic languages the code page holds.
#include <string_view>

namespace korvel {

// The small letter of a capital; any other byte as it is.
char FoldCodePageCase(char c);
// Equal byte by byte once both are folded.
bool EqualIgnoringCodePageCase(std::string_view a, std::string_view b);

}  // namespace korvel
