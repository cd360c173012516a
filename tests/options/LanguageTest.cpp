// The language of the program's own words: from the locale or --lang, and the
// catalogue's words in it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <set>
#include <string>
#include <vector>

#include "app/options/CommandLine.h"
#include "app/options/ProgramLanguage.h"
#include "app/options/Translation.h"
#include "tests/support/CaseName.h"

namespace korvel::options {
namespace {

// A null pointer stands for a variable that is not set, which is what getenv gives, and is kept
// apart from an empty string.
struct LocaleCase {
    const char* name;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language language;
};

class Locales : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locales, theFirstVariableSetDecides_RussianOnlyForARussianLocale) {
    const LocaleCase& c = GetParam();
    EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.language);
}

// The variables are asked in the order all, messages, lang. In messages_over_lang the first is
// null, so en_GB decides and the Russian LANG is not looked at. An empty first variable is passed
// over just like a null one, and with nothing set the answer is English.
INSTANTIATE_TEST_SUITE_P(Cases, Locales, ::testing::Values(
    LocaleCase{"nothing_set", nullptr, nullptr, nullptr, Language::English},
    LocaleCase{"lang_russian", nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
    LocaleCase{"lang_bare_ru", nullptr, nullptr, "ru", Language::Russian},
    LocaleCase{"lang_ukrainian", nullptr, nullptr, "uk_UA.UTF-8", Language::English},
    LocaleCase{"lang_c", nullptr, nullptr, "C.UTF-8", Language::English},
    LocaleCase{"messages_over_lang", nullptr, "en_GB.UTF-8", "ru_RU.UTF-8", Language::English},
    LocaleCase{"all_over_messages", "ru_RU.CP1251", "en_US.UTF-8", nullptr, Language::Russian},
    LocaleCase{"empty_all_is_not_set", "", nullptr, "ru_RU.UTF-8", Language::Russian}),
    test::ByName());

TEST(LangOption, namesTheLanguage) {
    // Both languages are tried because the locale of the machine supplies the language otherwise:
    // with one alone, the test could pass without --lang having any effect.
    for (auto [given, language] : {std::pair{"ru", Language::Russian}, std::pair{"en", Language::English}}) {
        CommandLine line("korvel-cli", "FILE");
        ASSERT_EQ(line.Parse({"korvel-cli", "--lang", given, "q.pua"}), Action::Run) << line.ErrorLine();
        EXPECT_EQ(line.ProgramLanguage(), language) << given;
        // The option and its value are used up by the parser, so start-up sees the program and the
        // file alone.
        EXPECT_EQ(line.StartupArguments(), (std::vector<std::string>{"korvel-cli", "q.pua"}));
    }
}

// The marks %1, %2, ... a text holds.
std::multiset<std::string> Marks(const std::string& text) {
    // A multiset ignores the order, which a translation may change, but keeps repeats: "%2 of %1,
    // %1" gives %1 twice and %2 once.
    std::multiset<std::string> marks;
    // Comparing i + 1 with the size keeps text[i + 1] in range and also holds for an empty text,
    // where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') marks.insert(text.substr(i, 2));
    return marks;
}

TEST(Catalogue, englishHasWordsForEveryTextWithTheSameMarks) {
    // A table built without a translation holds the Russian texts, so it serves as the side to
    // compare with.
    const ProgramTexts russian;
    const ProgramTexts english = Translation(Language::English).Texts();
    for (std::size_t i = 0; i < kProgramTextCount; ++i) {
        const auto id = ProgramText(i);
        // A text that was left out of the English catalogue would still be the Russian one, and
        // shows here by its name.
        EXPECT_NE(english[id], russian[id]) << ProgramTextName(id);
        // An empty text differs from the Russian one too, so the check above would let it pass.
        EXPECT_FALSE(english[id].empty()) << ProgramTextName(id);
        // A lost or added mark would leave an argument without a place, or a bare mark in the
        // shown text.
        EXPECT_EQ(Marks(english[id]), Marks(russian[id])) << ProgramTextName(id);
    }
    EXPECT_EQ(english[ProgramText::MenuFile], "File");
    EXPECT_EQ(english[ProgramText::SandboxMark], " [sandbox]");
    EXPECT_EQ(english[ProgramText::IntroPage], "intro.en.htm");
}

TEST(Catalogue, russianKeepsTheTextsOfTheCodeByteForByte) {
    const ProgramTexts russian = Translation(Language::Russian).Texts();
    for (std::size_t i = 0; i < kProgramTextCount; ++i)
        EXPECT_EQ(russian[ProgramText(i)], ProgramTextSource(ProgramText(i))) << ProgramTextName(ProgramText(i));
}

// Qt's dialogs (the error box's OK, the question's Yes and No) speak the language
// while the translation is installed, and their own English again after it.
TEST(Catalogue, installedRussianGivesQtsButtonsTheirRussianWords) {
    // QCoreApplication keeps a reference to argc and uses argv as long as it lives, so both are
    // locals declared before it and the name is a writable array.
    int argc = 1;
    char name[] = "korvel_options_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // The lookup runs again at each call, so the same lambda shows the words before and after a
    // translation goes.
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    {
        // The inner scope ends the translation's life, which must also take its words out of the
        // application again, as the check after the block shows.
        Translation russian(Language::Russian);
        russian.Install();
        EXPECT_EQ(yes(), QString::fromUtf8(u8"&Да"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(u8"Отмена"));
    }
    EXPECT_EQ(yes(), "&Yes");
    // English needs no other words for Qt, so installing it must leave the source text as it is.
    Translation english(Language::English);
    english.Install();
    EXPECT_EQ(yes(), "&Yes");
}

}  // namespace
}  // namespace korvel::options
