// The transcript of a game: what the player did, each followed by the text it brought,
// kept in memory and in its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game/Game.h"
#include "app/game/Presenter.h"
#include "app/game/Transcript.h"
#include "input/SystemCommands.h"
#include "page/PageDocument.h"
#include "runtime/PageField.h"
#include "runtime/Player.h"
#include "base/VirtualKeys.h"
#include "tests/support/FakeShell.h"
#include "tests/support/QuietPresenter.h"
#include "tests/support/TempFolder.h"

namespace korvel {
namespace {

class TranscriptTest : public ::testing::Test {
protected:
    TranscriptTest() : game(shell, presenter, folder.folder(), "silent"), transcript(game.player(), shell) {
        std::filesystem::create_directory(folder.file("intro"));
        // "Дальше"
        folder.write("intro/intro.htm", "Intro <a href=\"" + std::string(system_commands::kContinue) +
                                            "\">\xC4\xE0\xEB\xFC\xF8\xE5</a>");
        game.AddObserver(transcript);
    }
    ~TranscriptTest() override { game.RemoveObserver(transcript); }
    // A quest (code-page bytes) opened, as a drop opens it: its first entry.
    void Open(const std::string& name, const std::string& quest) { game.Open(folder.write(name, quest)); }
    std::string Opened(const std::string& name) { return "> [open " + folder.file(name) + "]\n"; }
    void Stroke(ScreenPoint from, ScreenPoint to) {
        game.PressGesture(from);
        game.MoveGesture(to);
        game.ReleaseGesture(to);
    }

    test::TempFolder folder;
    test::FakeShell shell;
    test::QuietPresenter presenter;
    Game game;
    Transcript transcript;
};

// A stroke the quest does not answer is left out; the menu's page is the program's and
// not written, and the game page it gives back brings only what it gained.
TEST_F(TranscriptTest, actions_areToldByWhatThePlayerSawAndTheTextTheyBrought) {
    Open("quest.pua",
         "pln('\xC7\xE0\xEB')\r\nactl(\"pln('ok')\", '<i>Look</i> &amp; see')\r\nendl\r\n"
         ":mouseloc\r\nif mouse_event == 'R' then pln('right') end\r\nendl\r\n");
    game.FollowLink(":pln('ok')");
    Stroke({100, 100}, {140, 102});
    Stroke({100, 100}, {100, 60});
    game.Menu(MenuAction::Menu);
    game.Menu(MenuAction::Continue);
    game.EnterCommand("wait");
    EXPECT_EQ(transcript.text(), Opened("quest.pua") + "\xD0\x97\xD0\xB0\xD0\xBB\nLook & see\n"  // "Зал"
                                 "\n> Look & see\nok\n"
                                 "\n> [gesture R]\nright\n"
                                 "\n> [menu]\n"
                                 "\n> \xD0\x94\xD0\xB0\xD0\xBB\xD1\x8C\xD1\x88\xD0\xB5\n"  // "Дальше"
                                 "\n> wait\n");
}

TEST_F(TranscriptTest, fieldSubmission_isItsValue) {
    Open("game.txt", "function parse(t) pln('parsed ' .. t) end\r\n");
    game.ReleaseKey(vk::kReturn, FocusedElement{kPageFieldClass, "look"});
    // Script mode writes the page anew, the line given first.
    EXPECT_NE(transcript.text().find("\n> look\nlook\nparsed look\n"), std::string::npos) << transcript.text();
}

// A long page is read from where it grew, not whole at every action.
TEST_F(TranscriptTest, longPageThatGrows_givesWhatItGained) {
    Open("quest.pua", "for i = 1, 3000 do pln(i .. string.rep(' word', 6)) end\r\nbtnl('next', 'On')\r\nendl\r\n"
                      ":next\r\npln('there')\r\nbtnl('next', 'Again')\r\nendl\r\n");
    ASSERT_GT(game.player().page().stream().size(), 64u * 1024);
    game.FollowLink("next");
    game.FollowLink("next");
    const std::string& text = transcript.text();
    EXPECT_NE(text.find("\n3000 word word word word word word\nOn\n\n> On\nthere\nAgain\n\n> Again\nthere\nAgain\n"),
              std::string::npos)
        << text.substr(text.size() - std::min<std::size_t>(text.size(), 200));
}

// A session added to a file that holds an earlier one starts after a blank line, with
// what the transcript held before the file was given.
TEST_F(TranscriptTest, appendTo_fileOfAnEarlierSession_getsAllAfterABlankLine) {
    folder.write("story.txt", "earlier\n");
    Open("quest.pua", "pln('here')\r\nbtnl('next', 'On')\r\nendl\r\n:next\r\npln('there')\r\nendl\r\n");
    transcript.AppendTo(SystemPath::FromHost(folder.file("story.txt")));
    game.FollowLink("next");
    EXPECT_EQ(folder.read("story.txt"), "earlier\n\n" + Opened("quest.pua") + "here\nOn\n\n> On\nthere\n");
    EXPECT_TRUE(shell.errors.empty());
}

TEST_F(TranscriptTest, saveTo_replacesTheFileWithAllSoFar_andSaysWhyWhenItCannot) {
    Open("quest.pua", "pln('here')\r\nendl\r\n");
    folder.write("story.txt", "an older transcript, longer than this one");
    EXPECT_TRUE(transcript.SaveTo(SystemPath::FromHost(folder.file("story.txt"))));
    EXPECT_EQ(folder.read("story.txt"), transcript.text());
    EXPECT_FALSE(transcript.SaveTo(SystemPath::FromHost(folder.file("gone/story.txt"))));
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_NE(shell.errors[0].find("gone/story.txt\": "), std::string::npos) << shell.errors[0];
}

// The disk fills up during play: one box, and the transcript goes on in memory.
TEST_F(TranscriptTest, fileThatFailsLater_isReportedOnce) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    transcript.AppendTo(SystemPath::FromHost("/dev/full"));
    EXPECT_TRUE(shell.errors.empty());
    Open("quest.pua", "pln('here')\r\nbtnl('next', 'On')\r\nendl\r\n:next\r\npln('there')\r\nendl\r\n");
    game.FollowLink("next");
    ASSERT_EQ(shell.errors.size(), 1u);
    EXPECT_NE(shell.errors[0].find("/dev/full"), std::string::npos) << shell.errors[0];
    EXPECT_NE(transcript.text().find("> On\nthere\n"), std::string::npos);
}

}  // namespace
}  // namespace korvel
