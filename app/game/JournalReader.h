#pragma once
// Reads a journal the recorder wrote (or any korvel-cli script of the same commands) back
// into the steps the game replays. Undo and redo lines move the journal's cursor as they
// did in the game; the lines that only check or show the page are passed over.
#include <optional>
#include <string>
#include <vector>

#include "app/game/Journal.h"
#include "base/ProgramTexts.h"

namespace korvel {

struct ReadJournal {
    Journal journal;                    // started, with the steps the game stood on
    std::optional<std::string> quest;   // the header's quest, as written
    std::optional<ProgramMessage> problem;  // a line that is no journal's: nothing else is set
};

// file: the journal's start file (a host name, absolute) when the caller knows it better
// than the header.
ReadJournal ReadJournalLines(const std::vector<std::string>& lines, const std::string& file);

}  // namespace korvel
