/*
 * Converts between the quest's code page, UTF-8 and the terminal according to one flag, which
 * stays false, so that quest bytes pass unchanged, until InitTerminalEncoding sets it.
 */
#include "app/cli/Terminal.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "base/Codec.h"

namespace korvel::cli {
namespace {

bool utf8Terminal = false;

}  // namespace

void InitTerminalEncoding() {
    // Without this call nl_langinfo would describe the "C" locale a program starts in, whatever
    // the environment says.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    utf8Terminal = codeset && std::strcmp(codeset, "UTF-8") == 0;
}

bool TerminalIsUtf8() { return utf8Terminal; }

std::string ToTerminal(std::string_view questBytes) {
    return utf8Terminal ? QuestCodec().toUtf8(questBytes) : std::string(questBytes);
}

std::string Utf8ToTerminal(std::string_view utf8) {
    return utf8Terminal ? std::string(utf8) : QuestCodec().fromUtf8(utf8);
}

std::string FromTerminal(std::string_view typed) {
    return utf8Terminal ? QuestCodec().fromUtf8(typed) : std::string(typed);
}

}  // namespace korvel::cli
