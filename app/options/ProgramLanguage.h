#pragma once
// The language of the program's own words: Russian, the quests' own, where the
// player's locale is Russian; English anywhere else. `--lang` names it instead.
#include <optional>
#include <string>

namespace korvel::options {

enum class Language { Russian, English };

// "ru" or "en"; nothing for any other name.
std::optional<Language> LanguageNamed(const std::string& name);
// The locale the C library would take for messages: LC_ALL, else LC_MESSAGES, else
// LANG, the first that is set and not empty. Null stands for a variable not set.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same, from this process's environment.
Language LanguageOfEnvironment();

}  // namespace korvel::options
