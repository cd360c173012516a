// Reading korvel-cli script lines: what is a command, what is refused.
#include <gtest/gtest.h>

#include "app/cli/ScriptLine.h"
#include "tests/support/CaseName.h"

namespace korvel::cli {
namespace {

using Kind = ParsedLine::Kind;

// Feeds single script lines to ParseScriptLine and checks whether each is skipped, refused or
// turned into a command. Table rows run in script mode, and for commands the operation, text,
// number and line number are compared as well. The separate test at the end turns interactive mode
// on, where a bare number picks a link.
struct LineCase {
    const char* name;
    const char* line;
    Kind kind;
    Op op;
    const char* text;
    long number;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ScriptLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineCases, parse_scriptLine_givesCommandOrError) {
    const LineCase& c = GetParam();
    // The 7 is an arbitrary line number that must come back in the command.
    ParsedLine parsed = ParseScriptLine(c.line, 7, false);
    // Stops here on a mismatch, since the command's fields would then say nothing useful; the
    // parser's own error is printed.
    ASSERT_EQ(parsed.kind, c.kind) << c.line << ": " << parsed.error;
    // Rows that are skipped or refused hold only filler in op, text and number.
    if (c.kind != Kind::Command) return;
    EXPECT_EQ(parsed.command.op, c.op);
    EXPECT_EQ(parsed.command.text, c.text);
    EXPECT_EQ(parsed.command.number, c.number);
    EXPECT_EQ(parsed.command.line, 7);
}

// One blank parts the command from its argument; further blanks belong to the text, and only the
// carriage return is cut from the end. A counted command fills both fields, so "tick 12" gives
// "12" and 12, while a gesture keeps its points as text and leaves the number 0.
INSTANTIATE_TEST_SUITE_P(CliScript, ScriptLineCases, ::testing::Values(
    LineCase{"emptyLine", "", Kind::Skip, {}, "", 0},
    LineCase{"comment", "   # a comment", Kind::Skip, {}, "", 0},
    LineCase{"click", "click cave", Kind::Command, Op::Click, "cave", 0},
    LineCase{"clickKeepsInnerAndTrailingBlanksButNotCr", "click :p('a b')  \r", Kind::Command, Op::Click,
             ":p('a b')  ", 0},
    LineCase{"expectKeepsBlanksAfterTheFirst", "  expect  two blanks", Kind::Command, Op::Expect, " two blanks", 0},
    LineCase{"expectNotWithCyrillic", "expect-not \xCF\xF0\xE8", Kind::Command, Op::ExpectNot, "\xCF\xF0\xE8", 0},
    LineCase{"tickWithoutCountIsOne", "tick", Kind::Command, Op::Tick, "", 1},
    LineCase{"tickWithCount", "tick 12", Kind::Command, Op::Tick, "12", 12},
    LineCase{"key", "key 27", Kind::Command, Op::Key, "27", 27},
    LineCase{"gesture", "gesture 1,2 30,-4", Kind::Command, Op::Gesture, "1,2 30,-4", 0},
    LineCase{"answer", "answer", Kind::Command, Op::Answer, "", 0},
    LineCase{"open", "open", Kind::Command, Op::Open, "", 0},
    LineCase{"numberOutsideInteractiveMode", "3", Kind::Error, {}, "", 0},
    LineCase{"commandRunIntoItsArgument", "clickcave", Kind::Error, {}, "", 0},
    LineCase{"clickWithoutTarget", "click", Kind::Error, {}, "", 0},
    LineCase{"expectWithoutText", "expect", Kind::Error, {}, "", 0},
    LineCase{"negativeTick", "tick -1", Kind::Error, {}, "", 0},
    LineCase{"tickNotANumber", "tick 2x", Kind::Error, {}, "", 0},
    LineCase{"keyAbove255", "key 256", Kind::Error, {}, "", 0},
    LineCase{"gestureWithHalfAPoint", "gesture 1,2 3", Kind::Error, {}, "", 0},
    LineCase{"gestureWithoutPoints", "gesture", Kind::Error, {}, "", 0},
    LineCase{"unknownCommand", "menu now", Kind::Error, {}, "", 0}),
    test::ByName());

TEST(ScriptLine, parse_numberAloneInteractively_clicksThatLink) {
    // The same kind of line is an error in the table above, where the last argument is false.
    ParsedLine parsed = ParseScriptLine("2", 1, true);
    ASSERT_EQ(parsed.kind, Kind::Command);
    EXPECT_EQ(parsed.command.op, Op::LinkNumber);
    EXPECT_EQ(parsed.command.number, 2);
}

}  // namespace
}  // namespace korvel::cli
