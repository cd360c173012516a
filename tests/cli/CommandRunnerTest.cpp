// Commands carried out as the window carries out events.
#include <gtest/gtest.h>

#include "app/cli/CliPresenter.h"
#include "app/cli/CliShell.h"
#include "app/cli/CommandRunner.h"
#include "app/game/Game.h"
#include "app/process/LocalGame.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "tests/support/TempFolder.h"

namespace korvel::cli {
namespace {

struct Step {
    Op op;
    std::string text;
    long number = 0;
};

// With no view to take them, what the page records is let go after every command and
// every tick: a long run keeps nothing of it.
TEST(CommandRunner, run_longSession_leavesNoRecordedPageOperations) {
    struct Case { const char* name; const char* quest; Step step; const char* shown; };
    const Case cases[] = {
        {"ticks that write nothing", "pln(\"page\")\r\nendl\r\n:on_timer\r\nendl\r\n", {Op::Tick, "", 1000}, "page"},
        {"a tick that clears the page", "pln(\"page\")\r\nendl\r\n:on_timer\r\ncls()\r\npln(\"new\")\r\nendl\r\n",
         {Op::Tick, "", 200}, "new"},
        {"a move that clears the page", ":start\r\ncls()\r\nbtn(\"start\", \"Again\")\r\nendl\r\n", {Op::Click, "start"}, "Again"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        CliShell shell;
        CliPresenter presenter(shell);
        Game game(shell, presenter, folder.folder(), "silent");
        Player& player = game.player();
        game.Open(folder.write("quest.pua", c.quest));
        process::LocalGame local(game);
        CommandRunner runner(local, shell, false);
        Command command;
        command.op = c.step.op;
        command.text = c.step.text;
        command.number = c.step.number;
        for (int i = 0; i < 50; ++i) runner.Run(command);
        EXPECT_TRUE(player.page().takeOps().empty()) << c.name;
        EXPECT_NE(player.page().stream().find(c.shown), std::string::npos) << c.name;
    }
}

// main.process in a long chunk is an event too: what the chunk wrote before it is let go
// there, not at the chunk's end.
TEST(CommandRunner, processEvents_letsThePagesOperationsGo) {
    test::TempFolder folder;
    CliShell shell;
    CliPresenter presenter(shell);
    Game game(shell, presenter, folder.folder(), "silent");
    Player& player = game.player();
    player.page().write("<p>x");
    player.page().scrollBy(100);
    player.shell().ProcessEvents();
    EXPECT_TRUE(player.page().takeOps().empty());
}

}  // namespace
}  // namespace korvel::cli
