#include "app/options/Translation.h"

#include <QCoreApplication>
#include <QString>

#include "base/Codec.h"

static void InitTranslationResources() { Q_INIT_RESOURCE(translations); }

namespace korvel::options {
namespace {

// The catalogue's context for the core's texts; each is found by its Russian words
// (in UTF-8) and its name.
const char kContext[] = "ProgramTexts";

QString FileOf(Language language) {
    return language == Language::Russian ? QStringLiteral(":/translations/korvel_ru.qm")
                                         : QStringLiteral(":/translations/korvel_en.qm");
}

}  // namespace

Translation::Translation(Language language) {
    InitTranslationResources();
    // Only a build without its translations lacks the file: then every text stays Russian.
    (void)translator_.load(FileOf(language));
}

Translation::~Translation() {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

void Translation::Install() {
    if (!installed_) installed_ = QCoreApplication::installTranslator(&translator_);
}

ProgramTexts Translation::Texts() const {
    ProgramTexts texts;
    const Codec& codec = QuestCodec();
    for (std::size_t i = 0; i < kProgramTextCount; ++i) {
        const auto id = ProgramText(i);
        const std::string source = codec.toUtf8(ProgramTextSource(id));
        const QString words = translator_.translate(kContext, source.c_str(), ProgramTextName(id));
        if (!words.isEmpty()) texts.Set(id, codec.fromUtf8(words.toStdString()));
    }
    return texts;
}

}  // namespace korvel::options
