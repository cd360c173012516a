// The program's messages: a text's marks filled with its parts, and a failure told in
// the words of the catalogue it is described with.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/ProgramError.h"
#include "base/ProgramTexts.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// Fills message templates and compares the exact strings that come out. Each table row lends its
// words to one catalogue entry and formats them with parts that are plain strings or other
// entries. The last test builds one error and tells it twice, by what() and through a second
// catalogue, so the error must carry its parts and not just a finished sentence.
struct FormatCase {
    const char* name;
    const char* text;  // given as CannotWrite's words
    std::vector<MessagePart> parts;
    std::string expected;
};

class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, eachMarkTakesItsPart) {
    ProgramTexts texts;
    texts.Set(ProgramText::CannotWrite, GetParam().text);
    // Set for every row, though only the row with a nested text looks it up.
    texts.Set(ProgramText::NotRegularFile, "not regular");
    EXPECT_EQ(texts.Format({ProgramText::CannotWrite, GetParam().parts}), GetParam().expected);
}

// Filled-in parts are not scanned again: "%1 and %2" with "%2" and "b" gives "%2 and b", not "b
// and b".
INSTANTIATE_TEST_SUITE_P(Cases, Formats, ::testing::Values(
    FormatCase{"in_order", "write %1: %2", {"a.sav", "No space"}, "write a.sav: No space"},
    FormatCase{"in_the_language_s_order", "%2 (%1)", {"a.sav", "No space"}, "No space (a.sav)"},
    FormatCase{"a_part_is_a_text_in_the_same_words", "%1: %2", {"a.sav", ProgramText::NotRegularFile},
               "a.sav: not regular"},
    FormatCase{"a_mark_in_a_part_stays", "%1 and %2", {"%2", "b"}, "%2 and b"},
    FormatCase{"a_mark_without_a_part_stays", "%1 %3 %0 100%", {"a"}, "a %3 %0 100%"}),
    test::ByName());

TEST(ProgramError, whatHasTheRussianWords_describeTheCataloguesOwn) {
    // The nested reason is looked up in the describing catalogue too, so both halves change
    // language together.
    const ProgramError error({ProgramText::CannotReadFile, {"q.pua", ProgramText::LargerThanLimit}});
    // "Не удалось прочитать файл \"q.pua\": больше 256 МБ"
    EXPECT_EQ(std::string(error.what()), "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC "
                                         "\xF4\xE0\xE9\xEB \"q.pua\": \xE1\xEE\xEB\xFC\xF8\xE5 256 \xCC\xC1");
    ProgramTexts english;
    english.Set(ProgramText::CannotReadFile, "Cannot read the file \"%1\": %2");
    english.Set(ProgramText::LargerThanLimit, "Larger than 256 MB");
    EXPECT_EQ(english.Describe(error), "Cannot read the file \"q.pua\": Larger than 256 MB");
    // An exception that carries no program text is told by its own what().
    EXPECT_EQ(english.Describe(std::runtime_error("out of luck")), "out of luck");
}

}  // namespace
}  // namespace korvel
