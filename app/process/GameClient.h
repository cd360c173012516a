#pragma once
// A game that runs in a child process of its own (app/process/GameServer), driven over
// a socket pair: each entry point is a call the client sends down and waits for, while
// it serves the game's requests (dialogs, main.process, the new field's focus) with
// the front end's real shell and presenter, and applies the game's notices to them (the
// timer, the command line's look, the caption, the bounds, the page's changes). The
// client keeps a copy of the journal from the game's journal events, so the front end
// has it when the game's process is gone.
//
// A process that ends, says nothing for longer than the limit, or sends garbage fails
// the call with a GameProcessError; the process is then stopped, and every later call
// fails at once with the same error. Nothing a game does can block the front end for ever.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/game/Journal.h"
#include "app/process/Channel.h"
#include "app/process/ChildProcess.h"
#include "app/process/ClientPresenter.h"
#include "app/process/GameControl.h"
#include "app/process/GameProcessError.h"
#include "app/process/GameSetup.h"
#include "app/process/Messages.h"

namespace korvel::process {

// The option that makes the program serve a game on the descriptor after it.
inline constexpr const char* kServeGameOption = "--serve-game";

class GameClient final : public GameControl {
public:
    // Starts program (the front end's own executable unless given) as the game's process
    // and gives it setup. limit: the longest the game may be silent within a call.
    GameClient(Shell& shell, ClientPresenter& presenter, const GameSetup& setup, std::chrono::milliseconds limit,
               const std::string& program = ChildProcess::OwnExecutable());
    // Over a channel to a game's process already there, with no child to wait for (tests).
    GameClient(Shell& shell, ClientPresenter& presenter, Channel channel, std::chrono::milliseconds limit);
    ~GameClient() override;
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    void Configure(const GameSetup& setup);
    const Journal& journal() const { return journal_; }
    // The error that ended the game's process, once one has.
    const std::optional<GameProcessError>& failure() const { return failure_; }
    std::optional<pid_t> pid() const;

    void AddObserver(GameObserver& observer) override;
    void RemoveObserver(GameObserver& observer) override;
    void AddJournalObserver(JournalObserver& observer) override;
    void RemoveJournalObserver(JournalObserver& observer) override;

    void Start(const std::vector<std::string>& args) override;
    void Close() override;
    void FollowLink(const std::string& href) override;
    void EnterCommand(const std::string& typed) override;
    void ReleaseKey(int virtualKey, const std::optional<FocusedElement>& focused, KeyOrigin origin) override;
    void PressGesture(ScreenPoint cursor) override;
    void MoveGesture(ScreenPoint cursor) override;
    void ReleaseGesture(ScreenPoint cursor) override;
    void Menu(MenuAction action) override;
    void Open(const std::string& file) override;
    void Tick() override;
    std::optional<std::string> RunCode(const std::string& code) override;
    void Seed(std::uint32_t seed) override;
    void QueueReading(const Reading& reading) override;
    void KnowOrigin(const std::string& file, const std::optional<std::string>& bytes) override;
    bool CanUndo() override;
    bool CanRedo() override;
    std::optional<std::string> Undo() override;
    std::optional<std::string> Redo() override;
    std::optional<std::string> Reload() override;
    std::optional<std::string> Resume(const Journal& journal) override;

    PlainPage PlainText(bool interactive) override;
    std::string Html() override;
    std::string GlobalText(const std::string& name) override;
    std::uint32_t PageDigestNow() override;

private:
    GameClient(Shell& shell, ClientPresenter& presenter, std::pair<ChildProcess, Channel> started,
               std::chrono::milliseconds limit);
    // Sends call and serves what comes up until its Done, which it gives to read.
    template <typename Read>
    auto Exchange(const char* name, const WireWriter& call, Read read);
    void Simple(const char* name, const WireWriter& call);
    std::optional<std::string> Rebuild(const char* name, const WireWriter& call);
    void Handle(WireReader& in);
    bool HandleRequest(WireReader& in);
    void HandleJournal(WireReader& in);
    void Answer(const WireWriter& answer);
    [[noreturn]] void Fail(const char* name, GameProcessError::Kind kind, const std::string& why);

    Shell& shell_;
    ClientPresenter& presenter_;
    std::optional<ChildProcess> child_;
    Channel channel_;
    std::chrono::milliseconds limit_;
    std::optional<GameProcessError> failure_;
    std::vector<GameObserver*> observers_;
    std::vector<JournalObserver*> journalObservers_;
    Journal journal_;
};

}  // namespace korvel::process
