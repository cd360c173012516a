// The recorder writes what the player does as korvel-cli script lines, which
// korvel-cli reads back as the same commands.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/VirtualKeys.h"
#include "runtime/PageField.h"
#include "app/game/ScriptLine.h"
#include "app/game/Recorder.h"
#include "base/Files.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

 

// The page's own input field holding a typed command; the recorder treats keys in it apart from
// keys elsewhere.
const FocusedElement kField{kPageFieldClass, "take lamp"};

// Hands the recorder a finished journal entry directly, so no player is needed.
void Take(Recorder& r, const Action& action) {
    JournalEntry entry;
    entry.action = action;
    r.Added(entry);
}

// An action that read a dialog's answer first.
void TakeAnswered(Recorder& r, const Action& action, const std::string& answer) {
    JournalEntry entry;
    // A reading belongs to the action in the same entry, and its line comes ahead of that action's
    // line, so that the answer is there when the replayed dialog asks.
    entry.readings.push_back({Reading::Kind::Answer, answer});
    entry.action = action;
    r.Added(entry);
}

// An answer alone: the action it belongs to names nothing.
void Answer(Recorder& r, const std::string& answer) { TakeAnswered(r, Action{ActionKind::Link, ""}, answer); }

struct ActionCase {
    const char* name;
    std::function<void(Recorder&)> act;
    std::string lines;  // what the file holds afterwards
    // How korvel-cli reads the one line (when there is one).
    Op op;
    std::string text;
    // The key code, the tick count or the seed; 0 for the commands without a number.
    long number;
    std::vector<ScreenPoint> points;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class RecordedActions : public ::testing::TestWithParam<ActionCase> {
protected:
    // The inner scope ends the recorder before the file is read, since ticks are held back as a
    // count and may still be waiting to be written.
    std::string Record(const std::function<void(Recorder&)>& act) {
        {
            Recorder recorder(SystemPath::FromHost(folder_.file("session.cmd")), shell_, ProgramTexts());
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
    // Actions without a line, such as an empty link, have nothing to parse, and their Op is a mere
    // filler.
    if (lines.empty()) return;

    ParsedLine parsed = ParseScriptLine(lines.substr(0, lines.size() - 1), 1, false);
    ASSERT_EQ(parsed.kind, ParsedLine::Kind::Command) << parsed.error;
    EXPECT_EQ(parsed.command.op, c.op);
    EXPECT_EQ(parsed.command.text, c.text);
    EXPECT_EQ(parsed.command.number, c.number);
    // Fatal, because the loop indexes both lists up to the expected size.
    ASSERT_EQ(parsed.command.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_EQ(parsed.command.points[i].x, c.points[i].x) << i;
        EXPECT_EQ(parsed.command.points[i].y, c.points[i].y) << i;
    }
}

Action Link(std::string target) { return {ActionKind::Link, std::move(target)}; }
Action Command(std::string text) { return {ActionKind::Command, std::move(text)}; }
// focused tells where the key went: nullopt for no element, and the page field for a key the
// recorder writes as field or fieldkey.
Action Key(int code, std::optional<FocusedElement> focused) {
    Action action{ActionKind::Key};
    action.key = code;
    action.focused = std::move(focused);
    return action;
}
Action Stroke(std::vector<ScreenPoint> points) {
    Action action{ActionKind::Gesture};
    action.stroke = std::move(points);
    return action;
}
const Action kMenu{ActionKind::Menu}, kContinue{ActionKind::Continue}, kRestart{ActionKind::Restart},
    kTick{ActionKind::Tick};

// Link code, marked by the leading colon. Its input call opens the dialog that an answer line has
// to serve.
const std::string kAct = ":who = input('Name', 'Your name?', 'nobody') pln('name: ' .. who)";
const std::string kNorth = "\xF1\xE5\xE2\xE5\xF0";  // север

// Text goes out raw as long as it fits on one line, so my%20room stays as it is. With a line break
// in it the command gets a % after its name and the text is escaped, percents included: a, CR, LF,
// b, CR becomes enter% a%0D%0Ab%0D, and 100% becomes 100%25. Enter in the page field is written as
// field with the field's text, another key there as fieldkey, and a key elsewhere as key, by name
// or, as with 186, by number. Key code 0 and an empty link write nothing.
INSTANTIATE_TEST_SUITE_P(
    Recorder, RecordedActions,
    ::testing::Values(
        ActionCase{"clickRawTarget", [](Recorder& r) { Take(r, Link("about:blankmy%20room")); },
                   "click about:blankmy%20room\n", Op::Click, "about:blankmy%20room", 0, {}},
        ActionCase{"clickAction", [](Recorder& r) { Take(r, Link(kAct)); }, "click " + kAct + "\n",
                   Op::Click, kAct, 0, {}},
        ActionCase{"clickEmptyIsNoAction", [](Recorder& r) { Take(r, Link("")); }, "", {}, "", 0, {}},
        ActionCase{"enterCyrillic", [](Recorder& r) { Take(r, Command(kNorth)); }, "enter " + kNorth + "\n",
                   Op::Enter, kNorth, 0, {}},
        ActionCase{"enterBlanksKept", [](Recorder& r) { Take(r, Command("  two  ")); }, "enter   two  \n",
                   Op::Enter, "  two  ", 0, {}},
        ActionCase{"enterEmpty", [](Recorder& r) { Take(r, Command("")); }, "enter\n", Op::Enter, "", 0, {}},
        ActionCase{"enterLineBreaksAreEscaped", [](Recorder& r) { Take(r, Command("a\r\nb\r")); },
                   "enter% a%0D%0Ab%0D\n", Op::Enter, "a\r\nb\r", 0, {}},
        ActionCase{"linkCodeOfLinesWithAPercent",
                   [](Recorder& r) { Take(r, Link(":-- 100%\npln('x')")); },
                   "click% :-- 100%25%0Apln('x')\n", Op::Click, ":-- 100%\npln('x')", 0, {}},
        ActionCase{"keyWithNothingFocused", [](Recorder& r) { Take(r, Key('L', std::nullopt)); },
                   "key L\n", Op::Key, "L", 'L', {}},
        ActionCase{"keyInAnotherElement",
                   [](Recorder& r) { Take(r, Key(vk::kReturn, FocusedElement{"input2", "x"})); },
                   "key Enter\n", Op::Key, "Enter", vk::kReturn, {}},
        ActionCase{"keyWithoutAName", [](Recorder& r) { Take(r, Key(186, std::nullopt)); },
                   "key 186\n", Op::Key, "186", 186, {}},
        ActionCase{"keyCodeOutOfRange", [](Recorder& r) { Take(r, Key(0, std::nullopt)); }, "",
                   {}, "", 0, {}},
        ActionCase{"keyInTheField", [](Recorder& r) { Take(r, Key(vk::kUp, kField)); },
                   "fieldkey Up\n", Op::FieldKey, "Up", vk::kUp, {}},
        ActionCase{"enterInTheField", [](Recorder& r) { Take(r, Key(vk::kReturn, kField)); },
                   "field take lamp\n", Op::Field, "take lamp", 0, {}},
        ActionCase{"enterInAnEmptyField",
                   [](Recorder& r) { Take(r, Key(vk::kReturn, FocusedElement{kPageFieldClass, ""})); },
                   "field\n", Op::Field, "", 0, {}},
        ActionCase{"gestureStroke", [](Recorder& r) { Take(r, Stroke({{100, 100}, {140, -3}, {140, 140}})); },
                   "gesture 100,100 140,-3 140,140\n", Op::Gesture, "100,100 140,-3 140,140", 0,
                   {{100, 100}, {140, -3}, {140, 140}}},
        ActionCase{"ticksAfterTheLastAction",
                   [](Recorder& r) {
                       // Nothing follows these two, so their count is written when Record's
                       // recorder is destroyed.
                       Take(r, kTick);
                       Take(r, kTick);
                   },
                   "tick 2\n", Op::Tick, "2", 2, {}},
        ActionCase{"menu", [](Recorder& r) { Take(r, kMenu); }, "menu\n", Op::Menu, "", 0, {}},
        ActionCase{"continue", [](Recorder& r) { Take(r, kContinue); }, "continue\n", Op::Continue, "",
                   0, {}},
        ActionCase{"restart", [](Recorder& r) { Take(r, kRestart); }, "restart\n", Op::Restart, "", 0, {}},
        ActionCase{"open", [](Recorder& r) { Take(r, {ActionKind::Open, "/q/\xCA\xE2\xE5\xF1\xF2.pua"}); },
                   "open /q/\xCA\xE2\xE5\xF1\xF2.pua\n", Op::Open, "/q/\xCA\xE2\xE5\xF1\xF2.pua", 0, {}},
        ActionCase{"answer", [](Recorder& r) { Answer(r, "Alice"); }, "answer Alice\n", Op::Answer,
                   "Alice", 0, {}},
        ActionCase{"answerEmpty", [](Recorder& r) { Answer(r, ""); }, "answer\n", Op::Answer, "", 0,
                   {}},
        ActionCase{"seed", [](Recorder& r) { Take(r, {ActionKind::Seed, "42"}); }, "seed 42\n", Op::Seed,
                   "42", 42, {}}),
    test::ByName());

// A run of ticks is one line, before the next line of any other kind: an answer a tick's
// dialog took comes after the ticks before that tick, ahead of it.
TEST(Recorder, ticks_areCountedIntoOneLineBeforeWhatFollows) {
    test::TempFolder folder;
    test::FakeShell shell;
    {
        Recorder r(SystemPath::FromHost(folder.file("session.cmd")), shell, ProgramTexts());
        for (int i = 0; i < 3; ++i) Take(r, kTick);
        Take(r, kMenu);
        Take(r, kTick);
        // The single tick before this one is closed by the answer, and this one by continue, which
        // is why the two are not joined into tick 2.
        TakeAnswered(r, kTick, "Alice");
        Take(r, kContinue);
    }
    EXPECT_EQ(folder.read("session.cmd"), "tick 3\nmenu\ntick 1\nanswer Alice\ntick 1\ncontinue\n");
}

TEST(Recorder, fileThatCannotBeWritten_reportedOnceInTheGivenWordsThenOff) {
    test::TempFolder folder;
    test::FakeShell shell;
    ProgramTexts texts;
    texts.Set(ProgramText::CannotWriteRecording, "no recording %1 (%2)");
    // The folder is missing, so opening fails with ENOENT; the recorder is not expected to make
    // folders.
    const std::string file = folder.file("no-such-folder/session.cmd");
    Recorder recorder(SystemPath::FromHost(file), shell, texts);
    EXPECT_FALSE(recorder.on());
    // Neither action may bring up another box, or the player would be interrupted again and again
    // during the session.
    Take(recorder, kMenu);
    Take(recorder, Command("look"));
    ASSERT_EQ(shell.errors.size(), 1u);
    // %1 is the file as given and %2 the system's reason.
    EXPECT_EQ(shell.errors[0], "no recording " + file + " (" + std::strerror(ENOENT) + ")");
}

TEST(Recorder, writeThatFails_reportedOnceThenOff) {
    test::FakeShell shell;
    // On Linux /dev/full opens for writing but refuses the bytes with ENOSPC, so the recorder
    // starts out on and the failure comes with the first line.
    Recorder recorder(SystemPath::FromHost("/dev/full"), shell, ProgramTexts());
    ASSERT_TRUE(recorder.on());
    Take(recorder, kMenu);
    // Comes after the failure: the recorder is off by then and reports nothing more.
    Take(recorder, kContinue);
    EXPECT_FALSE(recorder.on());
    EXPECT_EQ(shell.errors.size(), 1u);
}

TEST(Recorder, eachLine_isInTheFileAsSoonAsItsActionIsRecorded) {
    test::TempFolder folder;
    test::FakeShell shell;
    // Still alive while the file is read, so the lines cannot owe their place to the destructor; a
    // program that ends abruptly leaves them in the file.
    Recorder recorder(SystemPath::FromHost(folder.file("session.cmd")), shell, ProgramTexts());
    Take(recorder, kMenu);
    EXPECT_EQ(folder.read("session.cmd"), "menu\n");
    Take(recorder, kContinue);
    EXPECT_EQ(folder.read("session.cmd"), "menu\ncontinue\n");
}

// The session that tests/quests/replay plays back through korvel-cli: the recorder
// still writes exactly that file.
TEST(Recorder, session_isTheScriptTheReplayCasePlays) {
    test::TempFolder folder;
    test::FakeShell shell;
    {
        Recorder r(SystemPath::FromHost(folder.file("session.cmd")), shell, ProgramTexts());
        Take(r, {ActionKind::Open, "next.pua"});
        Take(r, kRestart);
        Take(r, Link("about:blankhall"));
        // Goes ahead of the link whose input call reads it. The entry's own link is empty and
        // writes nothing, so this adds just the answer line.
        Answer(r, "Alice");
        Take(r, Link(kAct));
        Take(r, Key('L', std::nullopt));
        Take(r, Command("look"));
        Take(r, Key(vk::kReturn, std::nullopt));  // the command line's Enter, released
        // Gives fieldkey Up; the Enter after it gives field take lamp, the text the field holds by
        // then.
        Take(r, Key(vk::kUp, FocusedElement{kPageFieldClass, ""}));
        Take(r, Key(vk::kReturn, kField));
        Take(r, Key(vk::kUp, FocusedElement{kPageFieldClass, ""}));
        Take(r, Key(vk::kReturn, kField));
        Take(r, Stroke({{100, 100}, {120, 100}, {140, 101}, {140, 120}, {140, 140}, {180, 141}}));
        // The shortest stroke there is, a single point.
        Take(r, Stroke({{5, 5}}));
        Take(r, kMenu);
        Take(r, kContinue);
    }
    // Compared byte for byte with the script the replay case runs. After a change to the
    // recorder's lines that script has to change too, and the replay then shows whether korvel-cli
    // still plays it.
    EXPECT_EQ(folder.read("session.cmd"),
              ReadFileBytes(SystemPath::FromHost(KORVEL_SOURCE_DIR "/tests/quests/replay/test.cmd")));
}

}  // namespace
}  // namespace korvel
