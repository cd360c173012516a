// One parser for both front ends: the shared options, a front end's own, the word
// "-6days" apart from the parser, and what is wrong with a command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options/CommandLine.h"
#include "tests/support/CaseName.h"

namespace korvel::options {
namespace {

// The last three members have defaults, so a row can stop at the last one it needs: help and
// version rows end at the action, and error rows leave startup and record empty.
struct ParseCase {
    const char* name;
    std::vector<std::string> args;  // the program's own path first
    Action action;
    std::vector<std::string> startup = {};  // what start-up gets, for Run
    std::string record = {};                // the value of --record
    // Only a part is given, so that the rest of the parser's wording may change without touching
    // the table.
    std::string error = {};                 // a part of the error line, for Error
};

// The start-up list has a fixed order, whatever the order typed: the program, then the first file,
// then the switch. So "-6days q.pua" after the program becomes "q.pua -6days". In
// switch_as_the_program the word stands in the program's own place, where it is kept and also
// counts as the switch, so it comes out twice.
const ParseCase kCases[] = {
    {"nothing", {"KorvelGUI"}, Action::Run, {"KorvelGUI"}},
    {"a_file", {"KorvelGUI", "q.pua"}, Action::Run, {"KorvelGUI", "q.pua"}},
    {"only_the_first_file_loads", {"KorvelGUI", "a.pua", "b.pua"}, Action::Run, {"KorvelGUI", "a.pua"}},
    {"switch_after_the_file", {"KorvelGUI", "q.pua", "-6days"}, Action::Run, {"KorvelGUI", "q.pua", "-6days"}},
    {"switch_before_the_file", {"KorvelGUI", "-6days", "q.pua"}, Action::Run, {"KorvelGUI", "q.pua", "-6days"}},
    {"switch_alone", {"KorvelGUI", "-6days"}, Action::Run, {"KorvelGUI", "-6days"}},
    {"switch_as_the_program", {"-6days", "q.pua"}, Action::Run, {"-6days", "q.pua", "-6days"}},
    {"record_with_its_file", {"KorvelGUI", "--record", "s.cmd", "q.pua", "-6days"}, Action::Run,
     {"KorvelGUI", "q.pua", "-6days"}, "s.cmd"},
    {"record_joined_by_equals", {"KorvelGUI", "--record=s.cmd"}, Action::Run, {"KorvelGUI"}, "s.cmd"},
    {"file_after_double_dash", {"KorvelGUI", "--", "--help"}, Action::Run, {"KorvelGUI", "--help"}},
    // A Cyrillic name in the quests' code page, bytes that are no UTF-8.
    {"name_bytes_unchanged", {"KorvelGUI", "\xCA\xE2\xE5\xF1\xF2.pua"}, Action::Run,
     {"KorvelGUI", "\xCA\xE2\xE5\xF1\xF2.pua"}},
    {"help_long", {"KorvelGUI", "--help"}, Action::Help},
    {"help_short", {"KorvelGUI", "-h"}, Action::Help},
    {"help_question_mark", {"KorvelGUI", "-?"}, Action::Help},
    {"help_among_files", {"KorvelGUI", "q.pua", "--help", "-6days"}, Action::Help},
    {"version_long", {"KorvelGUI", "--version"}, Action::Version},
    {"version_short", {"KorvelGUI", "-v"}, Action::Version},
    {"unknown_long", {"KorvelGUI", "--frobnicate", "q.pua"}, Action::Error, {}, {}, "'frobnicate'"},
    {"switch_in_other_case", {"KorvelGUI", "-6DAYS"}, Action::Error, {}, {}, "Unknown option"},
    {"switch_with_two_dashes", {"KorvelGUI", "--6days"}, Action::Error, {}, {}, "'6days'"},
    {"record_without_file", {"KorvelGUI", "q.pua", "--record"}, Action::Error, {}, {}, "--record"},
    {"value_for_a_switch", {"KorvelGUI", "--help=x"}, Action::Error, {}, {}, "help"},
    {"timeout_not_a_number", {"KorvelGUI", "--script-timeout", "soon"}, Action::Error, {}, {}, "\"soon\""},
    {"timeout_negative", {"KorvelGUI", "--script-timeout=-1"}, Action::Error, {}, {}, "--script-timeout"},
    {"memory_not_a_number", {"KorvelGUI", "--script-memory", "lots"}, Action::Error, {}, {}, "--script-memory"},
    {"lang_not_known", {"KorvelGUI", "--lang", "de"}, Action::Error, {}, {}, "--lang takes ru or en, not \"de\""},
    {"lang_in_other_case", {"KorvelGUI", "--lang=RU"}, Action::Error, {}, {}, "\"RU\""},
    {"lang_without_value", {"KorvelGUI", "--lang"}, Action::Error, {}, {}, "lang"},
};

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, arguments_giveTheActionAndWhatStartUpTakes) {
    const ParseCase& c = GetParam();
    CommandLine line("KorvelGUI", "[FILE]");
    // The record option is added here as a front end would add its own, so the --record rows also
    // test that added options are parsed along with the shared ones.
    line.AddOption({"record"}, "record the session", "FILE");
    // An assertion that ends the test, as the checks below read results that belong to the
    // expected action.
    ASSERT_EQ(line.Parse(c.args), c.action) << line.ErrorLine();
    if (c.action == Action::Run) {
        EXPECT_EQ(line.StartupArguments(), c.startup);
        // A row without --record expects an empty string, so an option that was not given must
        // read as empty.
        EXPECT_EQ(line.Value("record"), c.record);
    }
    if (c.action == Action::Error) {
        const std::string error = line.ErrorLine();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A search from the end that may start no later than position 0 matches only at the very
        // beginning, so this says that the line starts with the program's name.
        EXPECT_EQ(error.rfind("KorvelGUI: ", 0), 0u) << error;
        EXPECT_NE(error.find("KorvelGUI --help"), std::string::npos) << error;
        // The error must stay a single line, without even a line break at its end.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse, ::testing::ValuesIn(kCases), test::ByName());

// The expected values are in milliseconds and bytes, while the arguments give seconds and
// mebibytes.
struct LimitCase {
    const char* name;
    std::vector<std::string> args;
    long long timeoutMs;
    unsigned long long memoryBytes;
};

class CommandLineLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CommandLineLimits, giveWhatAQuestMayTake) {
    // No option is added here, so the limits must come from the options that both front ends
    // share.
    CommandLine line("korvel-cli", "FILE");
    ASSERT_EQ(line.Parse(GetParam().args), Action::Run) << line.ErrorLine();
    EXPECT_EQ(line.ScriptTimeoutMs(), GetParam().timeoutMs);
    EXPECT_EQ(line.ScriptMemoryBytes(), GetParam().memoryBytes);
}

// With 2.5 seconds the timeout is 2500 ms, so fractions count, and 64 becomes 64 << 20, which is
// 67108864 bytes. The ull suffix keeps the shift in 64 bits. An explicit 0 must come through as 0
// and not fall back to the defaults of 10000 ms and 1024 MiB. Both spellings, with a space and
// with an equals sign, are mixed on purpose across the two options.
INSTANTIATE_TEST_SUITE_P(Limits, CommandLineLimits, ::testing::Values(
    LimitCase{"defaults", {"korvel-cli", "q.pua"}, 10000, 1024ull << 20},
    LimitCase{"given", {"korvel-cli", "--script-timeout", "2.5", "--script-memory=64", "q.pua"}, 2500, 64ull << 20},
    LimitCase{"none", {"korvel-cli", "--script-timeout=0", "--script-memory", "0", "q.pua"}, 0, 0}),
    test::ByName());

TEST(CommandLineUsage, listsTheSharedOptionsTheFrontEndsOwnAndTheSwitch) {
    CommandLine line("korvel-cli", "FILE [SCRIPT]");
    // An option that takes a value is listed with its placeholder, here DIR, followed by its
    // description.
    line.AddOption({"program-dir"}, "the program's folder", "DIR");
    const std::string usage = line.Usage();
    // The line break is part of the expected text, so nothing may follow the positional arguments
    // on the first line.
    EXPECT_EQ(usage.rfind("usage: korvel-cli [OPTION]... FILE [SCRIPT]\n", 0), 0u) << usage;
    // The fragments may stand anywhere and in any order, but the three spaces before the
    // description of --program-dir are part of what is checked.
    for (const char* part : {"-h, -?, --help", "-v, --version", "--program-dir DIR   the program's folder", "-6days"})
        EXPECT_NE(usage.find(part), std::string::npos) << part << " in\n" << usage;
    // Only the name and the space after it are checked, so a new version number does not break the
    // test.
    EXPECT_EQ(line.VersionLine().rfind("korvel-cli ", 0), 0u);
}

}  // namespace
}  // namespace korvel::options
