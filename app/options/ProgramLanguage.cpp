/*
 * Picks a language from an explicit name, matched in full, or from locale values, matched by
 * prefix.
 */
#include "app/options/ProgramLanguage.h"

#include <cstdlib>
#include <cstring>

namespace korvel::options {

std::optional<Language> LanguageNamed(const std::string& name) {
    if (name == "ru") return Language::Russian;
    if (name == "en") return Language::English;
    return std::nullopt;
}

Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* locale : {lcAll, lcMessages, lang}) {
        if (!locale || !*locale) continue;
        // The first value that is neither null nor empty settles it: LC_ALL "C" with LANG
        // "ru_RU.UTF-8" gives English.
        return std::strncmp(locale, "ru", 2) == 0 ? Language::Russian : Language::English;
    }
    return Language::English;
}

Language LanguageOfEnvironment() {
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace korvel::options
