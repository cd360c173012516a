#pragma once
// The program folder a window harness starts in: the intro page beside it and one
// quest, in a temporary folder that goes with the harness.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace korvel::bench {

class HarnessProgram {
public:
    HarnessProgram(const char* questName, const char* questText) {
        QDir().mkpath(dir_.path() + "/intro");
        for (const char* name : {"intro.htm", "emblem.png"})
            QFile::copy(QString(KORVEL_SOURCE_DIR "/intro/") + name, dir_.path() + "/intro/" + name);
        QFile quest(dir_.path() + "/" + questName);
        quest.open(QIODevice::WriteOnly);
        quest.write(questText);
        quest_ = quest.fileName().toStdString();
    }
    // The folder as the window takes it, ending in "/".
    std::string Dir() const { return dir_.path().toStdString() + "/"; }
    const std::string& Quest() const { return quest_; }

private:
    QTemporaryDir dir_;
    std::string quest_;
};

}  // namespace korvel::bench
