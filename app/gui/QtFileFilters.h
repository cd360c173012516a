#pragma once
// A file dialog filter as the core gives it to Qt's as the dialogs take it.
#include <QString>
#include <string>

namespace korvel {

// "Name|*.ext|Name|*.ext" (the quests' code page) to "Name (*.ext);;Name (*.ext)".
QString QtFileFilters(const std::string& filter);

}  // namespace korvel
