#pragma once
// The program's words in one language, from its catalogue in Qt's translation system
// (translations/korvel_*.ts, built into the program): the core's texts, and the words
// Qt's own dialogs use (their buttons) once installed.
#include <QTranslator>

#include "app/options/ProgramLanguage.h"
#include "base/ProgramTexts.h"

namespace korvel::options {

class Translation {
public:
    explicit Translation(Language language);
    ~Translation();
    Translation(const Translation&) = delete;
    Translation& operator=(const Translation&) = delete;

    // Qt's dialogs take these words too, for as long as this lives; the application
    // object must be there.
    void Install();
    // Every text of the catalogue in this language, in the quests' code page; a text
    // the language has no words for stays Russian.
    ProgramTexts Texts() const;

private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace korvel::options
