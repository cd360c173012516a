#pragma once
// Loading a file into the player: what makes a quest file, and script mode's transform.
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class Player;

// The extension after the last "/", "\\" or ":" is exactly ".pua".
bool IsQuestFile(std::string_view path);
// Script mode: a blank after a digit that follows an operator or a digit and comes
// before a letter (codes 65-122), so that "a==1then" reads "a==1 then".
std::string DigitSpacing(std::string_view line);
// The window caption while a quest is played (Windows-1251 bytes).
std::string QuestCaption(std::string_view path);

// Script mode's page: the chunk that styles it, run after each clearing, and the
// input field at its end, in the document's colours at the moment it is written.
extern const char kScriptStyleChunk[];
void WriteInputField(Player& player);

}  // namespace korvel
