// The game's process's side, run on a thread of the test against the front end's client:
// it gives up what it will not need once, before any quest code runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/process/GameClient.h"
#include "app/process/GameServer.h"
#include "tests/support/FakeShell.h"
#include "tests/support/TempFolder.h"

namespace korvel::process {
namespace {

using namespace std::chrono_literals;

// Runs a game server on a second thread and plays a short quest against it through the client at
// the other end of a channel pair. The function handed to the server counts its calls and looks
// for ran.txt, which the quest's first line creates, so a call made after quest code would find
// the file. The presenter drops what it is shown, as the test asks the client for the page's text
// instead.
class QuietPresenter final : public ClientPresenter {
public:
    void ShowPageChanges(const PageChanges&) override {}
    void ShowCommandLineHistory(const std::vector<std::string>&) override {}
    std::optional<FocusedElement> FocusNewField() override { return std::nullopt; }
    void ShowNote(const std::string&) override {}
};

TEST(GameServer, confinement_comesOnceBeforeAnyQuestCode) {
    test::TempFolder folder;
    const std::string quest = folder.write(
        "quest.pua", "local f = io.open('ran.txt', 'w') f:write('x') f:close()\nbtn('go', 'Go')\nendl\n:go\npln('went')\nendl\n");
    const std::string ran = folder.file("ran.txt");
    int confined = 0;
    bool questHadRun = false;
    auto [clientEnd, serverEnd] = Channel::Pair();
    // The lambda is mutable because the end it holds is moved on into the server.
    std::thread server([&, end = std::move(serverEnd)]() mutable {
        GameServer game(std::move(end), [&](Game&, const GameSetup&) {
            ++confined;
            questHadRun = std::filesystem::exists(ran);
        });
        game.Run();
    });
    {
        test::FakeShell shell;
        QuietPresenter presenter;
        GameClient client(shell, presenter, std::move(clientEnd), 10s);
        GameSetup setup;
        setup.programDir = KORVEL_PROGRAM_DIR;
        setup.soundBackend = "silent";
        setup.window = ModelOf(shell);
        client.Configure(setup);
        client.Seed(7);
        client.Start({std::string(KORVEL_PROGRAM_DIR) + "korvel-cli", quest});
        client.FollowLink("go");
        EXPECT_NE(client.PlainText(false).text.find("went"), std::string::npos);
    }
    // The client went with the block above. The thread writes confined and questHadRun without a
    // lock, so they are read after this join and not before.
    server.join();
    EXPECT_EQ(confined, 1);
    EXPECT_FALSE(questHadRun);
    EXPECT_TRUE(std::filesystem::exists(ran));
}

}  // namespace
}  // namespace korvel::process
