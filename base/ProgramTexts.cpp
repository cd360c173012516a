#include "base/ProgramTexts.h"

#include "base/ProgramError.h"

namespace korvel {
namespace {

struct Entry {
    const char* name;
    const char* russian;
};

// In the order of ProgramText.
const Entry kEntries[] = {
    {"MenuFile", "\xD4\xE0\xE9\xEB"},  // "Файл"
    {"MenuOpen", "\xCE\xF2\xEA\xF0\xFB\xF2\xFC"},  // "Открыть"
    {"MenuRestart", "\xCF\xE5\xF0\xE5\xE7\xE0\xEF\xF3\xF1\xF2\xE8\xF2\xFC"},  // "Перезапустить"
    {"MenuMenu", "\xCC\xE5\xED\xFE"},  // "Меню"
    // "Сохранить запись игры..."
    {"MenuSaveTranscript",
     "\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC \xE7\xE0\xEF\xE8\xF1\xFC \xE8\xE3\xF0\xFB..."},
    {"MenuExit", "\xC2\xFB\xE9\xF2\xE8"},  // "Выйти"
    {"MenuView", "\xC2\xE8\xE4"},  // "Вид"
    {"MenuFullScreen", "\xC2\xEE \xE2\xE5\xF1\xFC \xFD\xEA\xF0\xE0\xED"},  // "Во весь экран"
    {"QuestFiles", "Korvel \xEA\xE2\xE5\xF1\xF2"},  // "Korvel квест"
    {"SavedGames", "\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xE5"},  // "Сохранение"
    {"TranscriptFiles", "\xC7\xE0\xEF\xE8\xF1\xFC \xE8\xE3\xF0\xFB"},  // "Запись игры"
    // "Требуется реинициализация! Все данные будут потеряны. Продолжить?"
    {"RestartQuestion",
     "\xD2\xF0\xE5\xE1\xF3\xE5\xF2\xF1\xFF \xF0\xE5\xE8\xED\xE8\xF6\xE8\xE0\xEB\xE8\xE7\xE0\xF6\xE8\xFF! "
     "\xC2\xF1\xE5 \xE4\xE0\xED\xED\xFB\xE5 \xE1\xF3\xE4\xF3\xF2 \xEF\xEE\xF2\xE5\xF0\xFF\xED\xFB. "
     "\xCF\xF0\xEE\xE4\xEE\xEB\xE6\xE8\xF2\xFC?"},
    // "Не показывать больше окна этой страницы"
    {"StopPageBoxes",
     "\xCD\xE5 \xEF\xEE\xEA\xE0\xE7\xFB\xE2\xE0\xF2\xFC \xE1\xEE\xEB\xFC\xF8\xE5 "
     "\xEE\xEA\xED\xE0 \xFD\xF2\xEE\xE9 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xFB"},
    {"SandboxMark", " [\xEF\xE5\xF1\xEE\xF7\xED\xE8\xF6\xE0]"},  // " [песочница]"
    // "Скрипт выполнялся слишком долго и был остановлен"
    {"ScriptTooLong",
     "\xD1\xEA\xF0\xE8\xEF\xF2 \xE2\xFB\xEF\xEE\xEB\xED\xFF\xEB\xF1\xFF \xF1\xEB\xE8\xF8\xEA\xEE\xEC "
     "\xE4\xEE\xEB\xE3\xEE \xE8 \xE1\xFB\xEB \xEE\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED"},
    {"IntroPage", "intro.htm"},  // the intro page's file in the intro folder
    // "Не удалось прочитать файл \"%1\": %2"
    {"CannotReadFile",
     "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC \xF4\xE0\xE9\xEB \"%1\": %2"},
    {"NotRegularFile", "\xFD\xF2\xEE \xED\xE5 \xEE\xE1\xFB\xF7\xED\xFB\xE9 \xF4\xE0\xE9\xEB"},  // "это не обычный файл"
    {"LargerThanLimit", "\xE1\xEE\xEB\xFC\xF8\xE5 256 \xCC\xC1"},  // "больше 256 МБ"
    // "Не удалось прочитать %1: %2"
    {"CannotRead", "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC %1: %2"},
    {"CannotOpen", "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEE\xF2\xEA\xF0\xFB\xF2\xFC %1: %2"},  // "Не удалось открыть %1: %2"
    // "Не удалось создать папку %1: %2"
    {"CannotCreateFolder",
     "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xF1\xEE\xE7\xE4\xE0\xF2\xFC \xEF\xE0\xEF\xEA\xF3 %1: %2"},
    // "Чтение за концом файла %1"
    {"ReadBeyondEnd", "\xD7\xF2\xE5\xED\xE8\xE5 \xE7\xE0 \xEA\xEE\xED\xF6\xEE\xEC \xF4\xE0\xE9\xEB\xE0 %1"},
    // "Не удалось записать %1: %2"
    {"CannotWrite", "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xE7\xE0\xEF\xE8\xF1\xE0\xF2\xFC %1: %2"},
    // "Не удалось записать сеанс \"%1\": %2"
    {"CannotWriteRecording",
     "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xE7\xE0\xEF\xE8\xF1\xE0\xF2\xFC \xF1\xE5\xE0\xED\xF1 \"%1\": %2"},
    // "Не удалось сохранить запись игры \"%1\": %2"
    {"CannotSaveTranscript",
     "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xF1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC "
     "\xE7\xE0\xEF\xE8\xF1\xFC \xE8\xE3\xF0\xFB \"%1\": %2"},
    // "Квест \"%1\" сохранения \"%2\" не найден"
    {"SaveQuestMissing",
     "\xCA\xE2\xE5\xF1\xF2 \"%1\" \xF1\xEE\xF5\xF0\xE0\xED\xE5\xED\xE8\xFF \"%2\" \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED"},
    // "Непредвиденная ошибка в функции программы": a host function failed without a message
    {"UnexpectedFailure",
     "\xCD\xE5\xEF\xF0\xE5\xE4\xE2\xE8\xE4\xE5\xED\xED\xE0\xFF \xEE\xF8\xE8\xE1\xEA\xE0 "
     "\xE2 \xF4\xF3\xED\xEA\xF6\xE8\xE8 \xEF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB"},
};
static_assert(std::size(kEntries) == kProgramTextCount, "one entry for each text");

}  // namespace

const char* ProgramTextName(ProgramText id) { return kEntries[std::size_t(id)].name; }

const char* ProgramTextSource(ProgramText id) { return kEntries[std::size_t(id)].russian; }

ProgramTexts::ProgramTexts() {
    for (std::size_t i = 0; i < kProgramTextCount; ++i) texts_[i] = kEntries[i].russian;
}

// One pass, so a part that holds "%2" itself stays as it is.
std::string ProgramTexts::Format(const ProgramMessage& message) const {
    const std::string& text = (*this)[message.text];
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = i + 1 < text.size() ? std::size_t(text[i + 1] - '0') : 0;
        if (text[i] != '%' || n < 1 || n > 9 || n > message.parts.size()) {
            out += text[i];
            continue;
        }
        const MessagePart& part = message.parts[n - 1];
        out += std::holds_alternative<std::string>(part) ? std::get<std::string>(part)
                                                         : (*this)[std::get<ProgramText>(part)];
        ++i;
    }
    return out;
}

std::string ProgramTexts::Describe(const std::exception& failure) const {
    const auto* own = dynamic_cast<const ProgramError*>(&failure);
    return own ? Format(own->message()) : failure.what();
}

}  // namespace korvel
