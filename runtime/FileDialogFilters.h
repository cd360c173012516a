#pragma once
// The file dialogs' filters in the form Shell::OpenFileDialog takes them,
// "Name|*.ext|Name|*.ext", in the quests' code page.
#include <string>

namespace korvel {

// "Сохранение|*.sav": the save dialog's.
inline constexpr char kSaveDialogFilter[] = "\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5|*.sav";

// "Korvel квест|*.pua|Сохранение|*.sav": the open dialog's, a quest or a save.
inline std::string OpenDialogFilter() {
    return std::string("Korvel \xEA\xE2\xE5\xF1\xF2|*.pua|") + kSaveDialogFilter;
}

}  // namespace korvel
