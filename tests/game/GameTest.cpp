// The game object: every action ends in the one after-event step, and its observers
// hear what a replay plays, in the order a replay gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/game/GameObserver.h"
#include "app/game/Presenter.h"
#include "page/PageDocument.h"
#include "base/VirtualKeys.h"
#include "runtime/Player.h"
#include "runtime/ScriptHost.h"
#include "runtime/PageSounds.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

// Shows nothing; keeps what each event left for the front end.
class SpyPresenter final : public Presenter {
public:
    explicit SpyPresenter(std::optional<FocusedElement> newField = std::nullopt) : newField_(std::move(newField)) {}
    void ShowPage(PageDocument& page, const std::string& folder) override {
        page.takeOps();
        folders.push_back(folder);
        if (onShow) onShow();
    }
    void ShowCommandLineHistory(const std::vector<std::string>& items) override { histories.push_back(items); }
    std::optional<FocusedElement> FocusNewField() override {
        ++fieldFocuses;
        return newField_;
    }

    void ShowNote(const std::string& line) override { notes.push_back(line); }

    std::vector<std::string> folders;
    std::vector<std::string> notes;
    std::vector<std::vector<std::string>> histories;
    int fieldFocuses = 0;
    std::function<void()> onShow;

private:
    std::optional<FocusedElement> newField_;
};

// What a replay would be given, one line per observer call.
class SpyObserver final : public GameObserver {
public:
    void ActionTaken(const Action& action) override {
        std::string line = "action " + std::to_string(static_cast<int>(action.kind)) + " " + action.text;
        if (action.kind == ActionKind::Key) line += "key " + std::to_string(action.key);
        for (ScreenPoint p : action.stroke) line += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        heard.push_back(line);
    }
    void DialogAnswered(const std::string& answer) override { heard.push_back("answer " + answer); }
    std::vector<std::string> heard;
};

std::string Told(ActionKind kind, const std::string& text = "") {
    return "action " + std::to_string(static_cast<int>(kind)) + " " + text;
}

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(std::optional<FocusedElement> newField = std::nullopt)
        : presenter(std::move(newField)), game(shell, presenter, folder.folder(), "silent") {
        game.AddObserver(observer);
    }
    std::string Global(const char* name) { return game.player().host().GetGlobalText(name); }
    bool PageShows(const std::string& text) {
        return game.player().page().stream().find(text) != std::string::npos;
    }

    test::TempFolder folder;
    test::FakeShell shell;
    SpyPresenter presenter;
    Game game;
    SpyObserver observer;
};

// Each tick finishes as an event: a sound element one tick writes and the next clears
// plays in between, and the sound system starts for it.
TEST_F(GameTest, eachTick_endsInTheAfterEventStep) {
    folder.write("bell.wav", "");
    game.Open(folder.write("quest.pua",
                           "n = 0\r\nendl\r\n:on_timer\r\nn = n + 1\r\n"
                           "if n == 1 then p('<bgsound src=\"bell.wav\">') else cls() end\r\nendl\r\n"));
    std::vector<std::size_t> playing;
    presenter.onShow = [&] { playing.push_back(game.player().pageSounds().started().size()); };
    game.Tick();
    game.Tick();
    EXPECT_EQ(playing, (std::vector<std::size_t>{1, 0}));
    EXPECT_NE(game.player().sound(), nullptr);
    EXPECT_EQ(presenter.folders.back(), folder.folder());
    EXPECT_EQ(observer.heard, (std::vector<std::string>{Told(ActionKind::Open, folder.file("quest.pua")),
                                                        Told(ActionKind::Tick), Told(ActionKind::Tick)}));
}

// The answers of a dialog come before the action whose code opened it.
TEST_F(GameTest, answersOfAnAction_areHeardBeforeIt) {
    game.Open(folder.write("quest.pua", "btn(\":who = input('Name', 'Who?', 'nobody')\", 'Ask')\r\nendl\r\n"));
    shell.inputAnswers.push_back("Alice");
    game.FollowLink(":who = input('Name', 'Who?', 'nobody')");
    EXPECT_EQ(Global("who"), "Alice");
    EXPECT_EQ(observer.heard, (std::vector<std::string>{Told(ActionKind::Open, folder.file("quest.pua")),
                                                        "answer Alice",
                                                        Told(ActionKind::Link, ":who = input('Name', 'Who?', 'nobody')")}));
}

// Ctrl+O is told as the file it opened; full screen and exit are not played again, nor
// are the questions they ask.
TEST_F(GameTest, menuCommands_areToldAsAReplayPlaysThem) {
    const std::string quest = folder.write("quest.pua", "pln('here')\r\nendl\r\n");
    shell.openDialogAnswers.push_back(quest);
    game.Menu(MenuAction::Open);
    game.Menu(MenuAction::Open);  // cancelled
    game.Menu(MenuAction::Menu);
    game.Menu(MenuAction::Continue);
    shell.confirmAnswers.push_back(true);
    game.Menu(MenuAction::FullScreen);
    game.Menu(MenuAction::Restart);
    game.Menu(MenuAction::Exit);
    EXPECT_TRUE(shell.fullScreenStyle);
    EXPECT_EQ(shell.closeWindowCalls, 1);
    EXPECT_EQ(observer.heard, (std::vector<std::string>{Told(ActionKind::Open, quest), Told(ActionKind::Menu),
                                                        Told(ActionKind::Continue), Told(ActionKind::Restart)}));
}

// The stroke a replay draws: the press point and each point moved to, once; moves
// without the button draw nothing, and a release without a press is a click there.
TEST_F(GameTest, gesture_isToldAsItsStroke) {
    game.MoveGesture({1, 1});
    game.PressGesture({100, 100});
    game.MoveGesture({100, 100});
    game.MoveGesture({140, -3});
    game.MoveGesture({140, 140});
    game.ReleaseGesture({150, 150});
    game.ReleaseGesture({5, 6});
    EXPECT_EQ(observer.heard, (std::vector<std::string>{Told(ActionKind::Gesture) + " 100,100 140,-3 140,140",
                                                        Told(ActionKind::Gesture) + " 5,6"}));
}

struct FieldCase {
    const char* name;
    std::optional<FocusedElement> newField;  // what the front end says has the focus
    std::string keyAfter;                    // previous_key once the submission is done
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class SubmissionTest : public GameTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    SubmissionTest() : GameTest(GetParam().newField) {}
};

// After a submission in script mode the new field takes the focus: a front end without a
// page has the game release the Tab there; the window reports the Tab it posted itself.
// Either way the Tab is the program's and no replay is told of it.
TEST_P(SubmissionTest, submission_movesTheFocusIntoTheNewField) {
    game.Open(folder.write("game.txt", "function parse(t) pln('parsed ' .. t) end\r\n"));
    observer.heard.clear();
    game.ReleaseKey(vk::kReturn, FocusedElement{"input1", "look"});
    EXPECT_TRUE(PageShows("parsed look"));
    EXPECT_EQ(presenter.fieldFocuses, 1);
    EXPECT_EQ(Global("previous_key"), GetParam().keyAfter);
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0], Told(ActionKind::Key) + "key 13");
    game.ReleaseKey(vk::kTab, FocusedElement{"input1", ""}, KeyOrigin::Program);
    EXPECT_EQ(Global("previous_key"), "\t");
    EXPECT_EQ(observer.heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Game, SubmissionTest,
                         ::testing::Values(FieldCase{"withoutAPage", FocusedElement{"input1", ""}, "\t"},
                                           FieldCase{"inTheWindow", std::nullopt, ""}),
                         test::ByName());

}  // namespace
}  // namespace korvel
