// A real game's process (korvel-cli serving a game): it plays as the game in the front
// end's process does, and when it crashes the front end's copy of the journal brings the
// game back in a new one.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>

#include "app/process/GameClient.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"

namespace korvel::process {
namespace {

using namespace std::chrono_literals;

class QuietPresenter final : public ClientPresenter {
public:
    void ShowPageChanges(const PageChanges& changes) override { ops += changes.ops.size(); }
    void ShowCommandLineHistory(const std::vector<std::string>&) override {}
    std::optional<FocusedElement> FocusNewField() override { return std::nullopt; }
    void ShowNote(const std::string&) override {}
    std::size_t ops = 0;
};

const char kQuest[] =
    "pln('hall')\nbtn('look', 'Look')\nendl\n"
    ":look\nn = (n or 0) + 1\nname = input('Name', 'Who?', 'nobody')\n"
    "pln('looked ' .. n .. ' by ' .. name)\nbtn('look', 'Look')\nendl\n";

GameSetup SetupFor(Shell& shell) {
    GameSetup setup;
    setup.programDir = KORVEL_PROGRAM_DIR;
    setup.soundBackend = "silent";
    setup.window = ModelOf(shell);
    return setup;
}

TEST(GameProcess, crashedGame_comesBackFromTheFrontEndsJournal) {
    // Under AddressSanitizer the child would report the signal itself and exit.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    ::setenv("ASAN_OPTIONS", (asan.empty() ? "handle_segv=0" : asan + ":handle_segv=0").c_str(), 1);
    test::TempFolder folder;
    const std::string quest = folder.write("quest.pua", kQuest);
    test::FakeShell shell;
    shell.inputAnswers = {"Alice", "Bob"};
    QuietPresenter presenter;
    GameClient first(shell, presenter, SetupFor(shell), 10s, KORVEL_CLI);
    first.Start({std::string(KORVEL_PROGRAM_DIR) + "korvel-cli", quest});
    first.FollowLink("look");
    first.FollowLink("look");
    const PlainPage page = first.PlainText(false);
    EXPECT_NE(page.text.find("looked 2 by Bob"), std::string::npos) << page.text;
    EXPECT_GT(presenter.ops, 0u);
    EXPECT_EQ(first.GlobalText("name"), "Bob");
    EXPECT_EQ(first.journal().size(), 2u);

    ASSERT_EQ(::kill(*first.pid(), SIGSEGV), 0);
    try {
        first.FollowLink("look");
        ADD_FAILURE() << "the crash went unnoticed";
    } catch (const GameProcessError& e) {
        EXPECT_EQ(e.kind(), GameProcessError::Kind::Ended);
        EXPECT_NE(e.ending().find("signal 11"), std::string::npos) << e.what();
    }

    // The replay answers from the journal: no dialog is shown again.
    GameClient second(shell, presenter, SetupFor(shell), 10s, KORVEL_CLI);
    second.Start({std::string(KORVEL_PROGRAM_DIR) + "korvel-cli"});
    EXPECT_EQ(second.Resume(first.journal()), std::nullopt);
    EXPECT_EQ(second.PlainText(false).text, page.text);
    EXPECT_EQ(second.GlobalText("name"), "Bob");
    EXPECT_EQ(shell.inputRequests.size(), 2u);
}

// A program the quest waits on is beyond the script watch: the front end stops the
// game's process at its limit instead of waiting with it.
TEST(GameProcess, hungGame_isStoppedAtTheLimitAndTheCallFails) {
    test::TempFolder folder;
    const std::string quest = folder.write("quest.pua", "btn('wait', 'Wait')\nendl\n:wait\nos.execute('sleep 30')\nendl\n");
    test::FakeShell shell;
    QuietPresenter presenter;
    GameClient client(shell, presenter, SetupFor(shell), 300ms, KORVEL_CLI);
    client.Start({std::string(KORVEL_PROGRAM_DIR) + "korvel-cli", quest});
    const pid_t pid = *client.pid();
    const auto started = std::chrono::steady_clock::now();
    try {
        client.FollowLink("wait");
        ADD_FAILURE() << "the hang went unnoticed";
    } catch (const GameProcessError& e) {
        EXPECT_EQ(e.kind(), GameProcessError::Kind::TimedOut) << e.what();
        EXPECT_NE(e.ending().find("signal 9"), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_NE(::kill(pid, 0), 0) << "the game's process is still there";
}

}  // namespace
}  // namespace korvel::process
