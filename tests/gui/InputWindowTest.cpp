// The player's input in the real window with real X events: the command line, gestures,
// and the page's input field in script mode (key releases: KeyReleaseWindowTest.cpp).
#include <QApplication>
#include <QComboBox>

#include "runtime/Quest.h"
#include "runtime/ScriptHost.h"
#include "tests/gui/InputFixture.h"
#include "tests/support/CaseName.h"

namespace korvel::test {
namespace {

TEST_F(InputWindow, enterInCommandLine_reachesInputLocationAndLeavesAnEmptyFocusedLineWithTheHistory) {
    Start({CopyQuest("keys.pua")});
    ASSERT_TRUE(CommandLine().isVisible());
    // The line's settings: full width along the bottom edge, bold, no completion, not
    // reached with Tab.
    QWidget* client = form->centralWidget();
    EXPECT_EQ(CommandLine().geometry().bottom(), client->rect().bottom());
    EXPECT_EQ(CommandLine().width(), client->width());
    EXPECT_TRUE(CommandLine().font().bold());
    EXPECT_EQ(CommandLine().completer(), nullptr);
    EXPECT_FALSE(CommandLine().focusPolicy() & Qt::TabFocus);
    FocusCommandLine();
    Xdotool({"type", "look"});
    Key("Return");
    ASSERT_TRUE(PageShows("you typed [look]"));
    Settle();
    Screenshot(*form, "command-line-after-enter");
    EXPECT_EQ(Global("inputtext"), "look");
    // Every key but Enter ran the key hook, once.
    EXPECT_EQ(Global("log"), "[76][79][79][75]");
    EXPECT_EQ(CommandLine().currentText(), "");
    EXPECT_EQ(CommandLine().currentIndex(), -1);
    EXPECT_EQ(CommandLine().count(), 1);
    EXPECT_EQ(CommandLine().itemText(0), "look");
    EXPECT_TRUE(QApplication::focusWidget() == &CommandLine());

    // The same text in capitals reaches the quest as first written; the list keeps one.
    Xdotool({"type", "LOOK"});
    Key("KP_Enter");
    ASSERT_TRUE(WaitUntil([&] { return ViewText(View()).count("you typed [look]") == 2; }, 5000));
    EXPECT_EQ(CommandLine().count(), 1);
    EXPECT_EQ(CommandLine().currentIndex(), -1);
    Xdotool({"type", "go"});
    Key("Return");
    ASSERT_TRUE(PageShows("you typed [go]"));
    EXPECT_EQ(CommandLine().count(), 2);
    EXPECT_EQ(CommandLine().itemText(1), "go");
    EXPECT_EQ(CommandLine().currentText(), "");
}

struct StrokeCase {
    const char* name;
    bool overPage;
    std::vector<QPoint> moves;  // from the press, one real move each
    const char* letters;
};

class Gesture : public InputWindow, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(Gesture, rightButtonStroke_deliversItsLettersAndOpensNoMenu) {
    const StrokeCase& c = GetParam();
    Start({CopyQuest("keys.pua")});
    ActivateWindow();
    QWidget& over = c.overPage ? static_cast<QWidget&>(View()) : CommandLine();
    Stroke(over.mapToGlobal(c.overPage ? QPoint(200, 120) : QPoint(over.width() / 2, over.height() / 2)), c.moves);
    ASSERT_TRUE(PageShows(QString("gesture [%1]").arg(c.letters))) << "mouse_event " << Global("mouse_event");
    Settle();
    Screenshot(*form, QString("gesture-%1").arg(c.name));
    EXPECT_EQ(Global("mouse_event"), c.letters);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w == form.get() || !w->isVisible()) << w->metaObject()->className();
    // The page was not reloaded by a menu the stroke opened.
    EXPECT_TRUE(ViewText(View()).contains("ready"));
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, Gesture,
    ::testing::Values(StrokeCase{"rightDownOverPage", true, {{20, 0}, {20, 1}, {0, 20}, {0, 20}}, "RD"},
                      StrokeCase{"upLeftFromCommandLine", false, {{0, -40}, {-40, -1}}, "UL"},
                      StrokeCase{"clickOverPage", true, {}, ""}),
    test::ByName());

TEST_F(InputWindow, scriptModeField_submitsWithEnterAndUpRecallsTheLastEntry) {
    Start({CopyQuest("talk.txt")});
    ASSERT_TRUE(P().quest().scriptMode());
    Screenshot(*form, "script-mode-start");
    ActivateWindow();
    QPoint field = FieldCentre();
    ASSERT_FALSE(field.isNull());
    ClickAt(field);
    ASSERT_TRUE(WaitUntil([&] { return Field("className") == "input1"; }, 3000));
    Xdotool({"type", "look"});
    Key("Return");
    ASSERT_TRUE(PageShows("parsed look."));
    // The new field took the focus through the posted Tab, whose release came back.
    EXPECT_TRUE(WaitUntil([&] { return Global("previous_key") == "\t"; }, 3000));
    EXPECT_EQ(Field("className"), "input1");
    EXPECT_EQ(Global("inputtext"), "look");
    Xdotool({"type", "take"});
    Key("Return");
    ASSERT_TRUE(PageShows("parsed take."));
    ASSERT_TRUE(WaitUntil([&] { return Global("previous_key") == "\t"; }, 3000));
    EXPECT_FALSE(ViewText(View()).contains("parsed look."));
    Key("Up");
    EXPECT_TRUE(WaitUntil([&] { return Field("value") == "take"; }, 3000)) << Field("value").toStdString();
    Key("Up");
    EXPECT_TRUE(WaitUntil([&] { return Field("value") == "look"; }, 3000)) << Field("value").toStdString();
    Settle();
    Screenshot(*form, "script-mode-field-recalled");
    Key("Return");
    ASSERT_TRUE(PageShows("parsed look."));
    EXPECT_TRUE(ViewText(View()).contains(">look"));
    EXPECT_EQ(P().host().GetGlobalText("inputtext"), "look");
}

}  // namespace
}  // namespace korvel::test
