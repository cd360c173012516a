// Typed text reaching the quest: the command line's Enter, key releases and the
// page's input field of script mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/VirtualKeys.h"
#include "page/PageDocument.h"
#include "runtime/MenuPage.h"
#include "runtime/PageField.h"
#include "input/CommandLine.h"
#include "input/KeyRelease.h"
#include "page/PageOps.h"
#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/CaseName.h"

namespace korvel {
namespace {

// Every hook notes its run in `log`: k and the key code, i and the text.
const char kHookQuest[] =
    "log = ''\n"
    "endl\n"
    ":presskey\nlog = log .. 'k' .. string.byte(previous_key) .. ';'\nendl\n"
    ":inputloc\nlog = log .. 'i<' .. inputtext .. '>;'\nendl\n";

// The style line a script mode page begins with after a field submission; Enter on the command
// line must not write it.
const char kStyleLine[] =
    "<style type=\"text-css\">td,body,html{font-family:times new roman}</style>";

// Runs typed text and keys against a quest with logging hooks or against a script with a parse
// function. The command line and the page's field keep separate histories because their rules
// differ: the first ignores letter case and skips empty text, the second compares exactly and
// keeps an empty entry.
class TextInput : public test::RuntimeTest {
protected:
    void LoadHookQuest() { LoadQuest("hooks.pua", kHookQuest); }
    // A script whose parse answers and, when asked, changes the page's colours.
    void LoadScript(const std::string& parse =
                        "function parse(t) pln('parsed ' .. t) if t == 'dark' then "
                        "font.backcolor(16, 32, 48) pln('<body text=\"#405060\">') end end") {
        // "before" is on the page after the load, so a test can tell whether the page was cleared
        // before the answer was written.
        LoadQuest("game.txt", "pln('before')\n" + parse + "\n");
    }
    std::string Log() { return player_.host().GetGlobalText("log"); }
    void Release(int key, std::optional<FocusedElement> focused = std::nullopt) {
        AppKeyUp(player_, fieldHistory_, key, focused);
    }
    // Passes the field's class and value along with the key, so the release counts as typed in the
    // page's own field.
    void ReleaseInField(int key, const std::string& value = "") {
        Release(key, FocusedElement{kPageFieldClass, value});
    }
    // The page's operations since the last call, as kinds and texts.
    std::vector<PageOp> Ops() { return player_.page().takeOps(); }

    CommandLineHistory commandLine_;
    FieldHistory fieldHistory_;
};

// --- the command line ---

struct LetterCaseCase {
    const char* name;
    std::string first, second;
    std::string secondReachesQuestAs;
    // 1 when the second text matched the first and was not added, 2 when it became an item of its
    // own.
    std::size_t items;
};

void PrintTo(const LetterCaseCase& c, std::ostream* os) { *os << c.name; }

// The history works without a player, so no quest is loaded here.
class CommandLineLetterCase : public ::testing::TestWithParam<LetterCaseCase> {};

TEST_P(CommandLineLetterCase, enterTwice_earlierSpellingWinsWhenEqualIgnoringCase) {
    const LetterCaseCase& c = GetParam();
    CommandLineHistory history;
    EXPECT_EQ(history.Enter(c.first), c.first);
    EXPECT_EQ(history.selected(), -1) << "a new text is not selected";
    EXPECT_EQ(history.Enter(c.second), c.secondReachesQuestAs);
    EXPECT_EQ(history.items().size(), c.items);
    // A match selects the earlier item, index 0; a new text leaves nothing selected, -1.
    EXPECT_EQ(history.selected(), c.items == 1 ? 0 : -1);
}

// The distance between two codes does not decide whether they match. The letters 0xE0 and 0xC0 are
// 0x20 apart and fold, but so far apart are also "[" (0x5B) and "{" (0x7B), which must stay
// different. The pairs 0xB8 and 0xA8, and 0x9A and 0x8A, are only 0x10 apart and fold too.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandLineLetterCase,
    ::testing::Values(
        LetterCaseCase{"asciiCapitals", "look", "LOOK", "look", 1},
        LetterCaseCase{"mixed", "Go North", "go nORTH", "Go North", 1},
        LetterCaseCase{"exactRepeat", "take", "take", "take", 1},
        LetterCaseCase{"cyrillic", "\xF1\xE5\xE2\xE5\xF0", "\xD1\xC5\xC2\xC5\xD0",
                       "\xF1\xE5\xE2\xE5\xF0", 1},  // север, СЕВЕР
        LetterCaseCase{"cyrillicEdges", "\xE0\xFF", "\xC0\xDF", "\xE0\xFF", 1},  // ая, АЯ
        LetterCaseCase{"yo", "\xB8\xEB\xEA\xE0", "\xA8\xCB\xCA\xC0", "\xB8\xEB\xEA\xE0", 1},
        LetterCaseCase{"bracketIsNotABrace", "[", "{", "{", 2},
        LetterCaseCase{"atIsNotABacktick", "@", "`", "`", 2},
        LetterCaseCase{"otherCyrillicLetterFoldsToo", "\x8A", "\x9A", "\x8A", 1},  // Љ, љ
        LetterCaseCase{"prefixIsNotEqual", "look", "LOOKS", "LOOKS", 2}),
    test::ByName());

TEST_F(TextInput, commandLineEnter_questMode_setsInputtextAndRunsTheHook) {
    LoadHookQuest();
    RzComboBox1KeyDown(player_, commandLine_, "open door");
    // The second spelling matches the first, so the quest gets "open door" again and the list
    // keeps one item.
    RzComboBox1KeyDown(player_, commandLine_, "OPEN DOOR");
    EXPECT_EQ(Log(), "i<open door>;i<open door>;");
    EXPECT_EQ(commandLine_.items(), std::vector<std::string>{"open door"});
}

TEST_F(TextInput, commandLineEnter_empty_setsEmptyInputtextRunsTheHookAddsNothing) {
    LoadHookQuest();
    // A value from before, so the empty inputtext below must have been set by this Enter.
    player_.host().SetGlobalText("inputtext", "earlier");
    RzComboBox1KeyDown(player_, commandLine_, "");
    EXPECT_EQ(player_.host().GetGlobalText("inputtext"), "");
    EXPECT_EQ(Log(), "i<>;");
    EXPECT_TRUE(commandLine_.items().empty());
}

TEST_F(TextInput, commandLineEnter_whileTheMenuPageIsShown_doesNothing) {
    LoadHookQuest();
    player_.host().SetGlobalText("inputtext", "earlier");
    // A kept page means the menu page is on screen. Enter must then leave inputtext, the hook and
    // the history alone.
    player_.menu().Keep({"<p>game page</p>", std::nullopt});
    RzComboBox1KeyDown(player_, commandLine_, "look");
    EXPECT_EQ(player_.host().GetGlobalText("inputtext"), "earlier");
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(commandLine_.items().empty());
}

TEST_F(TextInput, commandLineEnter_scriptMode_pageHoldsTheEchoAndParseThenScrolls) {
    LoadScript();
    // Drops the operations of the load, so the list checked below holds only those of this Enter.
    Ops();
    RzComboBox1KeyDown(player_, commandLine_, "look");
    const std::string page = Page();
    EXPECT_EQ(page.find("before"), std::string::npos) << "cleared";
    const std::size_t echo = page.find("<br>>look"), parsed = page.find("parsed look");
    ASSERT_NE(echo, std::string::npos) << page;
    EXPECT_GT(parsed, echo) << page;
    EXPECT_EQ(page.find("<input"), std::string::npos) << "no field of its own";
    EXPECT_EQ(page.find(kStyleLine), std::string::npos) << "no style line of its own";
    const std::vector<PageOp> ops = Ops();
    ASSERT_FALSE(ops.empty());
    // The scroll must be the last operation, or the answer written after it could end up out of
    // view.
    EXPECT_EQ(ops.back().kind, PageOp::Kind::ScrollBy);
}

// --- key releases ---

struct KeyCase {
    const char* name;
    int key;
    // Empty when no page element has the focus; otherwise its class and value.
    std::optional<FocusedElement> focused;
    std::string log;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyReleases : public TextInput, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyReleases, release_runsTheKeyHookWithTheCodeAsCharacter) {
    const KeyCase& c = GetParam();
    LoadHookQuest();
    Release(c.key, c.focused);
    EXPECT_EQ(Log(), c.log);
    // No case here may write to the field, not even Up in the field, because the history is still
    // empty.
    EXPECT_TRUE(shell_.pageFieldValues.empty());
}

const FocusedElement kField{kPageFieldClass, "typed"};

// Enter never runs the key hook: in the field it submits the text through inputloc, and elsewhere
// it does nothing. The class must match as a whole, so "input1 wide" is not the field. Only the
// low byte of the key reaches the quest: 0x141 is 321, less 256 is 65, the code of A.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyReleases,
    ::testing::Values(
        KeyCase{"letter", 'A', std::nullopt, "k65;"},
        KeyCase{"digit", '7', std::nullopt, "k55;"},
        KeyCase{"keypadZero", 96, std::nullopt, "k96;"},
        KeyCase{"f1", vk::kF1, std::nullopt, "k112;"},
        KeyCase{"tabInField", vk::kTab, kField, "k9;"},
        KeyCase{"upWithEmptyHistory", vk::kUp, kField, "k38;"},
        KeyCase{"lowByteOnly", 0x141, std::nullopt, "k65;"},
        KeyCase{"enterWithNothingFocused", vk::kReturn, std::nullopt, ""},
        KeyCase{"enterInAnotherElement", vk::kReturn, FocusedElement{"input2", "x"}, ""},
        KeyCase{"enterInAFieldWithTwoClasses", vk::kReturn, FocusedElement{"input1 wide", "x"}, ""},
        KeyCase{"enterInTheField", vk::kReturn, kField, "i<typed>;"}),
    test::ByName());

// --- the page's input field ---

TEST_F(TextInput, fieldHistory_threeEntries_upUpDownDownWalksAndWraps) {
    // The entries are a, b, c and the cursor is at 0 after the last submission. Up wraps from 0 to
    // 2 and shows c, the next Up shows b at 1, Down shows c at 2, and the last Down wraps to 0 and
    // shows a. The arrows also run the key hook, hence 38 and 40 in the log.
    LoadHookQuest();
    for (const char* text : {"a", "b", "c"}) ReleaseInField(vk::kReturn, text);
    ASSERT_EQ(fieldHistory_.cursor(), 0);
    for (int key : {vk::kUp, vk::kUp, vk::kDown, vk::kDown}) ReleaseInField(key);
    EXPECT_EQ(shell_.pageFieldValues, (std::vector<std::string>{"c", "b", "c", "a"}));
    EXPECT_EQ(fieldHistory_.cursor(), 0);
    EXPECT_EQ(Log(), "i<a>;i<b>;i<c>;k38;k38;k40;k40;");
}

TEST_F(TextInput, fieldHistory_upOutsideTheField_leavesTheFieldAlone) {
    LoadHookQuest();
    ReleaseInField(vk::kReturn, "a");
    // The history has an entry to show, so only the missing focus on the field keeps these arrows
    // from writing it.
    Release(vk::kUp, FocusedElement{"other", ""});
    Release(vk::kDown);
    EXPECT_TRUE(shell_.pageFieldValues.empty());
    EXPECT_EQ(fieldHistory_.cursor(), 0);
}

TEST_F(TextInput, fieldSubmission_sameTextTwice_oneEntryLetterCaseCounts) {
    LoadHookQuest();
    for (const char* text : {"look", "look", "LOOK", "", ""}) ReleaseInField(vk::kReturn, text);
    // Repeats add no entry, but the hook runs for each of the five submissions. LOOK is an entry
    // of its own here, unlike on the command line.
    EXPECT_EQ(fieldHistory_.entries(), (std::vector<std::string>{"look", "LOOK", ""}));
    EXPECT_EQ(Log(), "i<look>;i<look>;i<LOOK>;i<>;i<>;");
    EXPECT_EQ(shell_.pageFieldFocusCalls, 0) << "no new field in quest mode";
}

TEST_F(TextInput, fieldSubmission_resetsTheCursor) {
    LoadHookQuest();
    for (const char* text : {"a", "b"}) ReleaseInField(vk::kReturn, text);
    ReleaseInField(vk::kUp);
    // The first Up left the cursor on b at index 1. Submitting b again adds no entry but sets the
    // cursor back to 0, so the next Up wraps to b; from index 1 it would have gone to a.
    ReleaseInField(vk::kReturn, "b");
    ReleaseInField(vk::kUp);
    EXPECT_EQ(shell_.pageFieldValues, (std::vector<std::string>{"b", "b"}));
}

TEST_F(TextInput, fieldSubmission_scriptMode_pageHoldsStyleEchoParseAndANewField) {
    LoadScript();
    Ops();
    ReleaseInField(vk::kReturn, "dark");
    const std::string page = Page();
    EXPECT_EQ(page.find("before"), std::string::npos) << "cleared";
    const std::size_t style = page.find(kStyleLine), echo = page.find("<br>>dark"),
                      parsed = page.find("parsed dark");
    ASSERT_NE(style, std::string::npos) << page;
    EXPECT_GT(echo, style);
    EXPECT_GT(parsed, echo);
    // Both colours come from what parse did for "dark": backcolor(16, 32, 48) is #102030 in hex,
    // and the text colour is the one of the body tag it printed. Built any earlier, the field
    // would carry the old colours.
    const std::string field =
        "<br>><input type=\"text\" class=\"input1\" style=\"width:90%;border:none;"
        "background-color:#102030;color:#405060\"></input>";
    EXPECT_GT(page.find(field), parsed) << "in the colours parse left: " << page;
    // The first and the last match are the same place, so the page holds exactly one field.
    EXPECT_EQ(page.find("<input"), page.rfind("<input")) << "one field";
    EXPECT_EQ(shell_.pageFieldFocusCalls, 1);
    EXPECT_EQ(player_.host().GetGlobalText("inputtext"), "dark");

    // The scroll comes after the answer and before the field.
    const std::vector<PageOp> ops = Ops();
    // Finds the first operation whose text contains the given string, or the end of the list when
    // there is none, so positions can be compared as iterators.
    auto firstWith = [&](const char* text) {
        return std::find_if(ops.begin(), ops.end(), [&](const PageOp& op) {
            return op.text.find(text) != std::string::npos;
        });
    };
    auto scroll = std::find_if(ops.begin(), ops.end(),
                               [](const PageOp& op) { return op.kind == PageOp::Kind::ScrollBy; });
    ASSERT_NE(scroll, ops.end());
    EXPECT_LT(firstWith("parsed"), scroll);
    EXPECT_GT(firstWith("input1"), scroll);
}

TEST_F(TextInput, fieldSubmission_scriptModeParseMissingOrFailing_theRestStillRuns) {
    // In turn: no parse at all, one that fails at once, a parse that is not a function, and one
    // that fails after it has written something.
    for (const std::string parse : {"", "function parse(t) error('no') end", "parse = 5",
                                     "function parse(t) pln('half') error('no') end"}) {
        LoadScript(parse);
        ReleaseInField(vk::kReturn, "x");
        const std::string page = Page();
        EXPECT_NE(page.find("<br>>x"), std::string::npos) << parse;
        EXPECT_NE(page.find("class=\"input1\""), std::string::npos) << parse;
    }
    // The shell is shared by all four rounds, so its count adds up to one focus call for each.
    EXPECT_EQ(shell_.pageFieldFocusCalls, 4);
}

TEST_F(TextInput, fieldSubmission_scriptModeWithoutPln_theRestStillRuns) {
    // The quest removes pln, so parse writes with p, and the new field must appear without the
    // quest's pln.
    LoadScript("pln = nil function parse(t) p('parsed') end");
    ReleaseInField(vk::kReturn, "x");
    EXPECT_NE(Page().find("parsed"), std::string::npos);
    EXPECT_NE(Page().find("class=\"input1\""), std::string::npos);
}

// A load asked for while parse runs (main.process handling a menu command) waits
// until parse has returned: the interpreter is not closed under it.
TEST_F(TextInput, loadAskedForInsideParse_happensOnceParseReturns) {
    const std::string other = folder_.write("other.pua", "p('other quest')");
    // Both ways to submit text run parse, so both have to hold the load back.
    for (const bool commandLine : {false, true}) {
        LoadScript("function parse(t) main.process() pln('parse went on') end");
        // Stands for a menu command handled while main.process lets the shell work through its
        // events, that is, in the middle of parse.
        shell_.onProcessEvents = [&] { player_.LoadQuestFile(other); };
        if (commandLine)
            RzComboBox1KeyDown(player_, commandLine_, "x");
        else
            ReleaseInField(vk::kReturn, "x");
        // Cleared before the next round loads its script, so that only the call inside parse can
        // ask for the load.
        shell_.onProcessEvents = nullptr;
        EXPECT_EQ(player_.quest().path(), other) << commandLine;
        // parse does go on after main.process, but the load that follows replaces the page, so its
        // text must be gone and the other quest's must be there.
        EXPECT_EQ(Page().find("parse went on"), std::string::npos) << commandLine;
        EXPECT_NE(Page().find("other quest"), std::string::npos) << commandLine;
    }
}

}  // namespace
}  // namespace korvel
