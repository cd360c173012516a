#pragma once
// The game's process: runs one Game for the front end at the other end of the channel.
// Each call the front end sends is carried out on the game and answered by one Done;
// while it runs, the game's dialogs and main.process are requests the front end
// answers, and what it sets of the window, the page's changes after each event, the
// actions it took and its journal's steps go up as notices.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game/GameObserver.h"
#include "app/game/JournalObserver.h"
#include "app/game/Presenter.h"
#include "app/process/Channel.h"
#include "app/process/GameSetup.h"
#include "app/process/Messages.h"
#include "app/process/ParentLink.h"
#include "app/process/RemoteShell.h"
#include "app/process/Wire.h"

namespace korvel {
class Game;
class Transcript;
}

namespace korvel::process {

// What the game's process does to itself once the game is made and before the first
// quest code runs (the system's limits on what it may reach): called once, before the
// first call after the set-up is carried out.
using Confinement = std::function<void(Game& game, const GameSetup& setup)>;
// What it does with the game before the game goes (its interpreter closed while what
// watches it is still there).
using Ending = std::function<void(Game& game)>;

class GameServer final : private Presenter, private GameObserver, private JournalObserver {
public:
    GameServer(Channel channel, Confinement confine, Ending ending = {});
    ~GameServer() override;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Serves calls until the front end closes the game or the channel; the status to end with.
    int Run();

private:
    // Presenter
    void ShowPage(PageDocument& page, const std::string& folder) override;
    void ShowRebuiltPage(PageDocument& page, const std::string& folder) override;
    void ShowCommandLineHistory(const std::vector<std::string>& items) override;
    std::optional<FocusedElement> FocusNewField() override;
    void ShowNote(const std::string& line) override;
    // GameObserver
    void ActionTaken(const Action& action) override;
    void DialogAnswered(const std::string& answer) override;
    // JournalObserver
    void Begun(const JournalStart& start, const Action& cause) override;
    void Added(const JournalEntry& entry) override;
    void Undone() override;
    void Redone() override;
    void OriginNoted(const std::string& file, const std::optional<std::string>& bytes) override;
    void Settled() override;

    void Configure(WireReader& in);
    void BeforeQuestCode();
    // Carries out one call; what its Done gives back. False once the game is closed.
    bool Serve(WireReader& in, WireWriter& done);
    bool ServeQuery(Call call, WireReader& in, WireWriter& done);
    // Undo, redo, reload and resume: the line where the replay stopped, and the journal's
    // length after, which the front end's copy follows.
    void Rebuilt(const std::optional<std::string>& stopped, WireWriter& done);
    void SendPage(PageDocument& page, const std::string& folder, bool rebuilt);

    ParentLink parent_;
    Confinement confine_;
    Ending ending_;
    std::unique_ptr<RemoteShell> shell_;
    std::unique_ptr<Game> game_;
    bool ready_ = false;  // the first call after the set-up has come
    std::unique_ptr<GameSetup> setup_;
    std::unique_ptr<Transcript> transcript_;
};

// The game's process's main: fd is its end of the channel.
int ServeGame(int fd, Confinement confine, Ending ending = {});

}  // namespace korvel::process
