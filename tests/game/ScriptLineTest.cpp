// Reading korvel-cli script lines: what is a command, what is refused.
#include <gtest/gtest.h>

#include "app/game/ScriptLine.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

using Kind = ParsedLine::Kind;

// Feeds single script lines to ParseScriptLine and checks what comes back: nothing to do, a
// command with its op, text and number, or an error. A table of rows drives one parameterised
// test, and each row is named after its expected kind and its line. Separate tests cover what the
// table's columns cannot hold: gesture points, the wording of errors, and a bare number typed
// interactively.
struct LineCase {
    const char* line;
    Kind kind;
    // Compared for Command rows alone, as are the two fields below; Skip and Error rows just fill
    // them in.
    Op op;
    const char* text;
    // The number the parser worked out, not always one in the line: 1 for a bare "tick", 38 for
    // "key Up".
    long number;
};

// gtest finds this by argument-dependent lookup, so it must stay in LineCase's namespace; without
// it a failing case prints as raw bytes, pointers included.
void PrintTo(const LineCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.line)); }

// A case is named after its kind and its line: "Command_tick_12", "Error_key_256".
std::string KindAndLine(const ::testing::TestParamInfo<LineCase>& info) {
    const Kind kind = info.param.kind;
    const char* prefix = kind == Kind::Skip ? "Skip" : kind == Kind::Command ? "Command" : "Error";
    // gtest takes only unique names of letters, digits and underscores, so the line cannot go in
    // as it stands.
    return test::CaseName(std::string(prefix) + " " + info.param.line);
}

class ScriptLineCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineCases, parse_scriptLine_givesCommandOrError) {
    const LineCase& c = GetParam();
    ParsedLine parsed = ParseScriptLine(c.line, 7, false);
    ASSERT_EQ(parsed.kind, c.kind) << c.line << ": " << parsed.error;
    if (c.kind != Kind::Command) return;
    EXPECT_EQ(parsed.command.op, c.op);
    EXPECT_EQ(parsed.command.text, c.text);
    EXPECT_EQ(parsed.command.number, c.number);
    // The 7 passed in above must come back with the command.
    EXPECT_EQ(parsed.command.line, 7);
}

// Blanks before the command word go, and so does one blank after it; further blanks belong to the
// text, so "  expect  two blanks" gives " two blanks". A final \r is dropped, but the blanks
// before it stay. A % after the word turns on escapes: %0D%0A becomes a line break and %25 a
// percent sign, while a cut or non-hex escape is refused. Rows sit on both sides of the limits:
// seed takes 4294967295 but not one more, and "key 0" is the digit key, code 48, where "key 00" is
// refused as a code.
INSTANTIATE_TEST_SUITE_P(CliScript, ScriptLineCases, ::testing::Values(
    LineCase{"", Kind::Skip, {}, "", 0},
    LineCase{"   # a comment", Kind::Skip, {}, "", 0},
    LineCase{"click cave", Kind::Command, Op::Click, "cave", 0},
    LineCase{"click :p('a b')  \r", Kind::Command, Op::Click, ":p('a b')  ", 0},
    LineCase{"  expect  two blanks", Kind::Command, Op::Expect, " two blanks", 0},
    LineCase{"expect-not \xCF\xF0\xE8", Kind::Command, Op::ExpectNot, "\xCF\xF0\xE8", 0},
    LineCase{"tick", Kind::Command, Op::Tick, "", 1},
    LineCase{"tick 12", Kind::Command, Op::Tick, "12", 12},
    LineCase{"seed 4294967295", Kind::Command, Op::Seed, "4294967295", 4294967295L},
    LineCase{"click% :a%0D%0Ab %25 c", Kind::Command, Op::Click, ":a\r\nb % c", 0},
    LineCase{"enter% %0a", Kind::Command, Op::Enter, "\n", 0},
    LineCase{"key 27", Kind::Command, Op::Key, "27", 27},
    LineCase{"key Up", Kind::Command, Op::Key, "Up", 38},
    LineCase{"key f5", Kind::Command, Op::Key, "f5", 116},
    LineCase{"fieldkey Down", Kind::Command, Op::FieldKey, "Down", 40},
    LineCase{"field", Kind::Command, Op::Field, "", 0},
    LineCase{"field  look ", Kind::Command, Op::Field, " look ", 0},
    LineCase{"enter \xD1\xC5\xC2", Kind::Command, Op::Enter, "\xD1\xC5\xC2", 0},
    LineCase{"gesture 1,2 30,-4", Kind::Command, Op::Gesture, "1,2 30,-4", 0},
    LineCase{"answer", Kind::Command, Op::Answer, "", 0},
    LineCase{"open", Kind::Command, Op::Open, "", 0},
    LineCase{"expect-commandline hidden", Kind::Command, Op::ExpectCommandLine, "hidden", 0},
    LineCase{"3", Kind::Error, {}, "", 0},
    LineCase{"clickcave", Kind::Error, {}, "", 0},
    LineCase{"click", Kind::Error, {}, "", 0},
    LineCase{"expect", Kind::Error, {}, "", 0},
    LineCase{"tick -1", Kind::Error, {}, "", 0},
    LineCase{"tick 2x", Kind::Error, {}, "", 0},
    LineCase{"seed", Kind::Error, {}, "", 0},
    LineCase{"click% a%0", Kind::Error, {}, "", 0},
    LineCase{"click% a%G0", Kind::Error, {}, "", 0},
    LineCase{"clack% a", Kind::Error, {}, "", 0},
    LineCase{"seed 4294967296", Kind::Error, {}, "", 0},
    LineCase{"key 256", Kind::Error, {}, "", 0},
    LineCase{"key 0", Kind::Command, Op::Key, "0", 48},
    LineCase{"key 00", Kind::Error, {}, "", 0},
    LineCase{"key Alt", Kind::Error, {}, "", 0},
    LineCase{"key", Kind::Error, {}, "", 0},
    LineCase{"fieldkey Upp", Kind::Error, {}, "", 0},
    LineCase{"gesture 1,2 3", Kind::Error, {}, "", 0},
    LineCase{"gesture 1,2,3,4", Kind::Error, {}, "", 0},
    LineCase{"gesture 1;2", Kind::Error, {}, "", 0},
    LineCase{"gesture 1,99999999999", Kind::Error, {}, "", 0},
    LineCase{"gesture", Kind::Error, {}, "", 0},
    LineCase{"menu now", Kind::Error, {}, "", 0},
    LineCase{"expect-commandline", Kind::Error, {}, "", 0},
    LineCase{"expect-commandline shown", Kind::Error, {}, "", 0}),
    KindAndLine);

TEST(ScriptLine, parse_gesture_readsItsPointsInOrder) {
    ParsedLine parsed = ParseScriptLine("gesture 10,20  -5,7 0,0", 1, false);
    ASSERT_EQ(parsed.kind, Kind::Command) << parsed.error;
    const std::vector<ScreenPoint>& points = parsed.command.points;
    // Fatal, because the lines below index the points; the doubled blank in the input must not add
    // an empty one.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].x, 10);
    EXPECT_EQ(points[0].y, 20);
    EXPECT_EQ(points[1].x, -5);
    EXPECT_EQ(points[1].y, 7);
    EXPECT_EQ(points[2].x, 0);
}

TEST(ScriptLine, parse_errors_sayWhatIsWrong) {
    EXPECT_EQ(ParseScriptLine("key Alt", 1, false).error,
              "key: unknown key \"Alt\" (a name such as A, 7, Num3, F5, Enter, Up, or a code "
              "from 01 to 255)");
    // The message quotes the word that failed, "x,3", and not the good point before it.
    EXPECT_EQ(ParseScriptLine("gesture 1,2 x,3", 1, false).error,
              "gesture: \"x,3\" is not a point X,Y (needs points X,Y X,Y ...)");
}

TEST(ScriptLine, parse_numberAloneInteractively_clicksThatLink) {
    // The last argument makes the difference: with false, as in the table, a bare "3" is an error.
    ParsedLine parsed = ParseScriptLine("2", 1, true);
    ASSERT_EQ(parsed.kind, Kind::Command);
    EXPECT_EQ(parsed.command.op, Op::LinkNumber);
    EXPECT_EQ(parsed.command.number, 2);
}

}  // namespace
}  // namespace korvel
