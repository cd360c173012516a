#pragma once
// What korvel-cli shows a person is in the terminal's encoding; what it hands the
// player is in the quest's code page.
#include <string>
#include <string_view>

namespace korvel::cli {

// Reads the locale from the environment; call once at start.
void InitTerminalEncoding();
bool TerminalIsUtf8();

// Quest bytes to the terminal's encoding (unchanged unless the locale is UTF-8).
std::string ToTerminal(std::string_view questBytes);
// UTF-8 text (the plain-text renderer's output) to the terminal's encoding.
std::string Utf8ToTerminal(std::string_view utf8);
// A line typed at the terminal to quest bytes.
std::string FromTerminal(std::string_view typed);

}  // namespace korvel::cli
