#pragma once
// The game's values as they cross between the processes: one writer and one reader for
// each, so both sides agree on every field.
#include <optional>
#include <vector>

#include "app/game/JournalEntry.h"
#include "app/process/Wire.h"
#include "page/PageOps.h"
#include "runtime/Shell.h"

namespace korvel {
class Journal;
}

namespace korvel::process {

// A page's changes after one event, as the game's presenter saw them.
struct PageChanges {
    std::vector<PageOp> ops;
    std::string folder;
    bool rebuilt = false;  // the page made anew by a replay: better taken whole
};

void Write(WireWriter& out, const Action& action);
Action ReadAction(WireReader& in);
void Write(WireWriter& out, const Reading& reading);
Reading ReadReading(WireReader& in);
void Write(WireWriter& out, const JournalEntry& entry);
JournalEntry ReadEntry(WireReader& in);
void Write(WireWriter& out, const JournalStart& start);
JournalStart ReadStart(WireReader& in);
// The steps the journal stands on and its origins (what a resume plays).
void Write(WireWriter& out, const Journal& journal);
Journal ReadJournal(WireReader& in);
void Write(WireWriter& out, const std::optional<FocusedElement>& focused);
std::optional<FocusedElement> ReadFocused(WireReader& in);
void Write(WireWriter& out, ScreenPoint point);
ScreenPoint ReadPoint(WireReader& in);
void Write(WireWriter& out, const WindowBounds& bounds);
WindowBounds ReadBounds(WireReader& in);
void Write(WireWriter& out, const CommandLineColors& colors);
CommandLineColors ReadColors(WireReader& in);
void Write(WireWriter& out, const PageChanges& changes);
PageChanges ReadPageChanges(WireReader& in);
void Write(WireWriter& out, const std::vector<std::string>& texts);
std::vector<std::string> ReadTexts(WireReader& in);

}  // namespace korvel::process
