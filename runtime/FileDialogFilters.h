#pragma once
// The file dialogs' filters in the form Shell::OpenFileDialog takes them,
// "Name|*.ext|Name|*.ext", in the program's words.
#include <string>

#include "base/ProgramTexts.h"

namespace korvel {

// "Сохранение|*.sav": the save dialog's.
inline std::string SaveDialogFilter(const ProgramTexts& texts) { return texts[ProgramText::SavedGames] + "|*.sav"; }

// "Korvel квест|*.pua|Сохранение|*.sav": the open dialog's, a quest or a save.
inline std::string OpenDialogFilter(const ProgramTexts& texts) {
    return texts[ProgramText::QuestFiles] + "|*.pua|" + SaveDialogFilter(texts);
}

}  // namespace korvel
