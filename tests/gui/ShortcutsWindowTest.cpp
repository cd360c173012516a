// The window's keys with the focus in the command line, which keeps it after Enter:
// each acts as it does from the page, and the line's own cut, copy and paste keys work.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <functional>

#include "runtime/MenuPage.h"
#include "runtime/Quest.h"
#include "tests/gui/InputFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

class Shortcuts : public InputWindow {
public:
    TForm1& Form() { return *form; }
    Player& Game() { return P(); }
    PageView& Page() { return View(); }

protected:
    // The keys quest with a line entered: the focus stays in the command line.
    void StartInLine() {
        Start({CopyQuest("keys.pua")});
        FocusCommandLine();
        Xdotool({"type", "look"});
        Key("Return");
        ASSERT_TRUE(PageShows("you typed [look]"));
        ASSERT_TRUE(QApplication::focusWidget() == &CommandLine());
    }
};

struct ShortcutCase {
    const char* name;
    const char* keys;
    // What the key did, asked until it holds; a dialog it opens is answered with
    // the default: Cancel, No.
    std::function<bool(Shortcuts&)> acted;
    bool opensDialog = false;
    friend void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }
};

class ShortcutInLine : public Shortcuts, public ::testing::WithParamInterface<ShortcutCase> {
public:
    bool dialogShown = false;
};

TEST_P(ShortcutInLine, actsWithTheFocusInTheCommandLine) {
    StartInLine();
    if (GetParam().opensDialog)
        AnswerNextDialog([this](QWidget* dialog) {
            dialogShown = true;
            if (auto* box = qobject_cast<QMessageBox*>(dialog)) box->button(QMessageBox::No)->click();
            else static_cast<QDialog*>(dialog)->reject();
        });
    PressKey(*form, GetParam().keys);
    EXPECT_TRUE(WaitUntil([&] { return GetParam().opensDialog ? dialogShown : GetParam().acted(*this); }, 5000))
        << GetParam().keys;
    if (GetParam().opensDialog) EXPECT_TRUE(GetParam().acted(*this));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutInLine,
    ::testing::Values(
        ShortcutCase{"ctrlX_closesTheWindow", "ctrl+x", [](Shortcuts& t) { return !t.Form().isVisible(); }},
        ShortcutCase{"ctrlR_restartsTheQuest", "ctrl+r",
                     [](Shortcuts& t) { return !ViewText(t.Page()).contains("you typed"); }},
        ShortcutCase{"escape_showsTheMenu", "Escape",
                     [](Shortcuts& t) { return t.Game().menu().shown(); }},
        ShortcutCase{"ctrlO_opensTheFileDialog", "ctrl+o",
                     [](Shortcuts& t) { return t.Game().quest().path().ends_with("keys.pua"); }, true},
        ShortcutCase{"altBackspace_asksForFullScreen", "alt+BackSpace",
                     [](Shortcuts& t) { return !t.Form().isFullScreen(); }, true},
        ShortcutCase{"ctrlEqual_zoomsIn", "ctrl+equal",
                     [](Shortcuts& t) { return qFuzzyCompare(t.Page().zoomFactor(), 1.1); }},
        ShortcutCase{"ctrlMinus_zoomsOut", "ctrl+minus",
                     [](Shortcuts& t) { return qFuzzyCompare(t.Page().zoomFactor(), 0.9); }}),
    ByName());

// Ctrl+X stays the window's even over a selection; the line cuts with Shift+Delete,
// copies with Ctrl+Insert (or Ctrl+C) and pastes with Shift+Insert (or Ctrl+V).
TEST_F(Shortcuts, lineEditing_goesThroughItsOwnKeys) {
    StartInLine();
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    Xdotool({"type", "lamp"});
    Key("shift+Home");
    Key("ctrl+Insert");
    ASSERT_TRUE(WaitUntil([&] { return clipboard->text() == "lamp"; }, 3000));
    EXPECT_EQ(CommandLine().currentText(), "lamp");
    Key("shift+Delete");
    EXPECT_TRUE(WaitUntil([&] { return CommandLine().currentText().isEmpty(); }, 3000));
    Key("shift+Insert");
    Key("ctrl+v");
    EXPECT_TRUE(WaitUntil([&] { return CommandLine().currentText() == "lamplamp"; }, 3000));
    clipboard->clear();
    Key("shift+Home");
    Key("ctrl+c");
    EXPECT_TRUE(WaitUntil([&] { return clipboard->text() == "lamplamp"; }, 3000));
    Key("ctrl+x");
    EXPECT_TRUE(WaitUntil([&] { return !form->isVisible(); }, 3000));
}

}  // namespace
}  // namespace korvel::test
