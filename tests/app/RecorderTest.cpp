// The recorder writes what the player does as korvel-cli script lines, which
// korvel-cli reads back as the same commands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/VirtualKeys.h"
#include "runtime/PageField.h"
#include "app/cli/ScriptLine.h"
#include "app/core/Recorder.h"
#include "base/Files.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

using cli::Op;

const FocusedElement kField{kPageFieldClass, "take lamp"};

struct ActionCase {
    const char* name;
    std::function<void(Recorder&)> act;
    std::string lines;  // what the file holds afterwards
    // How korvel-cli reads the one line (when there is one).
    Op op;
    std::string text;
    long number;
    std::vector<ScreenPoint> points;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class RecordedActions : public ::testing::TestWithParam<ActionCase> {
protected:
    std::string Record(const std::function<void(Recorder&)>& act) {
        {
            Recorder recorder(SystemPath::FromHost(folder_.file("session.cmd")), shell_);
            act(recorder);
        }
        return folder_.read("session.cmd");
    }

    test::TempFolder folder_;
    test::FakeShell shell_;
};

TEST_P(RecordedActions, action_isOneLineThatKorvelCliReadsAsItsCommand) {
    const ActionCase& c = GetParam();
    const std::string lines = Record(c.act);
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(shell_.errors.empty());
    if (lines.empty()) return;

    cli::ParsedLine parsed = cli::ParseScriptLine(lines.substr(0, lines.size() - 1), 1, false);
    ASSERT_EQ(parsed.kind, cli::ParsedLine::Kind::Command) << parsed.error;
    EXPECT_EQ(parsed.command.op, c.op);
    EXPECT_EQ(parsed.command.text, c.text);
    EXPECT_EQ(parsed.command.number, c.number);
    ASSERT_EQ(parsed.command.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_EQ(parsed.command.points[i].x, c.points[i].x) << i;
        EXPECT_EQ(parsed.command.points[i].y, c.points[i].y) << i;
    }
}

const std::string kAct = ":who = input('Name', 'Your name?', 'nobody') pln('name: ' .. who)";
const std::string kNorth = "\xF1\xE5\xE2\xE5\xF0";  // север

INSTANTIATE_TEST_SUITE_P(
    Recorder, RecordedActions,
    ::testing::Values(
        ActionCase{"clickRawTarget", [](Recorder& r) { r.Click("about:blankmy%20room"); },
                   "click about:blankmy%20room\n", Op::Click, "about:blankmy%20room", 0, {}},
        ActionCase{"clickAction", [](Recorder& r) { r.Click(kAct); }, "click " + kAct + "\n",
                   Op::Click, kAct, 0, {}},
        ActionCase{"clickEmptyIsNoAction", [](Recorder& r) { r.Click(""); }, "", {}, "", 0, {}},
        ActionCase{"enterCyrillic", [](Recorder& r) { r.Enter(kNorth); }, "enter " + kNorth + "\n",
                   Op::Enter, kNorth, 0, {}},
        ActionCase{"enterBlanksKept", [](Recorder& r) { r.Enter("  two  "); }, "enter   two  \n",
                   Op::Enter, "  two  ", 0, {}},
        ActionCase{"enterEmpty", [](Recorder& r) { r.Enter(""); }, "enter\n", Op::Enter, "", 0, {}},
        ActionCase{"enterLineBreaksBecomeBlanks", [](Recorder& r) { r.Enter("a\r\nb\r"); },
                   "enter a  b \n", Op::Enter, "a  b ", 0, {}},
        ActionCase{"keyWithNothingFocused", [](Recorder& r) { r.KeyReleased('L', std::nullopt); },
                   "key L\n", Op::Key, "L", 'L', {}},
        ActionCase{"keyInAnotherElement",
                   [](Recorder& r) { r.KeyReleased(vk::kReturn, FocusedElement{"input2", "x"}); },
                   "key Enter\n", Op::Key, "Enter", vk::kReturn, {}},
        ActionCase{"keyWithoutAName", [](Recorder& r) { r.KeyReleased(186, std::nullopt); },
                   "key 186\n", Op::Key, "186", 186, {}},
        ActionCase{"keyCodeOutOfRange", [](Recorder& r) { r.KeyReleased(0, std::nullopt); }, "",
                   {}, "", 0, {}},
        ActionCase{"keyInTheField", [](Recorder& r) { r.KeyReleased(vk::kUp, kField); },
                   "fieldkey Up\n", Op::FieldKey, "Up", vk::kUp, {}},
        ActionCase{"enterInTheField", [](Recorder& r) { r.KeyReleased(vk::kReturn, kField); },
                   "field take lamp\n", Op::Field, "take lamp", 0, {}},
        ActionCase{"enterInAnEmptyField",
                   [](Recorder& r) { r.KeyReleased(vk::kReturn, FocusedElement{kPageFieldClass, ""}); },
                   "field\n", Op::Field, "", 0, {}},
        ActionCase{"gestureStroke",
                   [](Recorder& r) {
                       r.GestureMove({1, 1});  // without the button
                       r.GesturePress({100, 100});
                       r.GestureMove({100, 100});
                       r.GestureMove({140, -3});
                       r.GestureMove({140, 140});
                       r.GestureRelease({150, 150});
                   },
                   "gesture 100,100 140,-3 140,140\n", Op::Gesture, "100,100 140,-3 140,140", 0,
                   {{100, 100}, {140, -3}, {140, 140}}},
        ActionCase{"gestureReleaseWithoutPress", [](Recorder& r) { r.GestureRelease({5, 6}); },
                   "gesture 5,6\n", Op::Gesture, "5,6", 0, {{5, 6}}},
        ActionCase{"menu", [](Recorder& r) { r.Menu(); }, "menu\n", Op::Menu, "", 0, {}},
        ActionCase{"continue", [](Recorder& r) { r.Continue(); }, "continue\n", Op::Continue, "",
                   0, {}},
        ActionCase{"restart", [](Recorder& r) { r.Restart(); }, "restart\n", Op::Restart, "", 0, {}},
        ActionCase{"open", [](Recorder& r) { r.Open("/q/\xCA\xE2\xE5\xF1\xF2.pua"); },
                   "open /q/\xCA\xE2\xE5\xF1\xF2.pua\n", Op::Open, "/q/\xCA\xE2\xE5\xF1\xF2.pua", 0, {}},
        ActionCase{"answer", [](Recorder& r) { r.Answer("Alice"); }, "answer Alice\n", Op::Answer,
                   "Alice", 0, {}},
        ActionCase{"answerEmpty", [](Recorder& r) { r.Answer(""); }, "answer\n", Op::Answer, "", 0,
                   {}}),
    test::ByName());

TEST(Recorder, fileThatCannotBeWritten_reportedOnceThenOff) {
    test::TempFolder folder;
    test::FakeShell shell;
    Recorder recorder(SystemPath::FromHost(folder.file("no-such-folder/session.cmd")), shell);
    EXPECT_FALSE(recorder.on());
    recorder.Menu();
    recorder.Enter("look");
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_NE(shell.errors[0].find("no-such-folder/session.cmd"), std::string::npos) << shell.errors[0];
}

TEST(Recorder, writeThatFails_reportedOnceThenOff) {
    test::FakeShell shell;
    Recorder recorder(SystemPath::FromHost("/dev/full"), shell);
    ASSERT_TRUE(recorder.on());
    recorder.Menu();
    recorder.Continue();
    EXPECT_FALSE(recorder.on());
    EXPECT_EQ(shell.errors.size(), 1u);
}

TEST(Recorder, eachLine_isInTheFileAsSoonAsItsActionIsRecorded) {
    test::TempFolder folder;
    test::FakeShell shell;
    Recorder recorder(SystemPath::FromHost(folder.file("session.cmd")), shell);
    recorder.Menu();
    EXPECT_EQ(folder.read("session.cmd"), "menu\n");
    recorder.Continue();
    EXPECT_EQ(folder.read("session.cmd"), "menu\ncontinue\n");
}

// The session that tests/quests/replay plays back through korvel-cli: the recorder
// still writes exactly that file.
TEST(Recorder, session_isTheScriptTheReplayCasePlays) {
    test::TempFolder folder;
    test::FakeShell shell;
    {
        Recorder r(SystemPath::FromHost(folder.file("session.cmd")), shell);
        r.Open("next.pua");
        r.Restart();
        r.Click("about:blankhall");
        r.Answer("Alice");
        r.Click(kAct);
        r.KeyReleased('L', std::nullopt);
        r.Enter("look");
        r.KeyReleased(vk::kReturn, std::nullopt);  // the command line's Enter, released
        r.KeyReleased(vk::kUp, FocusedElement{kPageFieldClass, ""});
        r.KeyReleased(vk::kReturn, kField);
        r.KeyReleased(vk::kUp, FocusedElement{kPageFieldClass, ""});
        r.KeyReleased(vk::kReturn, kField);
        r.GesturePress({100, 100});
        for (ScreenPoint p : {ScreenPoint{120, 100}, {140, 101}, {140, 120}, {140, 140}, {180, 141}})
            r.GestureMove(p);
        r.GestureRelease({180, 141});
        r.GestureRelease({5, 5});
        r.Menu();
        r.Continue();
    }
    EXPECT_EQ(folder.read("session.cmd"),
              ReadFileBytes(SystemPath::FromHost(KORVEL_SOURCE_DIR "/tests/quests/replay/test.cmd")));
}

}  // namespace
}  // namespace korvel
