#pragma once
// One game: the Player, the player's input state and the game's folder, with one entry
// point for each thing a player can do. Every entry point ends in the same after-event
// step (the page's sounds, then the front end shows what changed), and tells the
// observers what it took, so the window and korvel-cli play, finish and record an event
// alike. Front ends turn their events into these calls and nothing else.
//
// The game is a function of its inputs: it keeps a journal of every step (the action,
// what it read of the world, the page's digest after it), from the load that began the
// game on. Undo loads the journal's file again and replays all its steps but the last
// unseen (no dialog, sound, program or file the player has now is touched), then shows
// the page once; redo replays the steps undone.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/Startup.h"
#include "app/game/Action.h"
#include "app/game/GameOutside.h"
#include "app/game/GameShell.h"
#include "app/game/Journal.h"
#include "app/game/PageDigest.h"
#include "app/game/ReadingQueue.h"
#include "input/InputState.h"

namespace korvel {

class GameObserver;
class JournalObserver;
class Player;
class Presenter;
class Shell;

// The hidden menu's commands and the intro page's way back to the game.
enum class MenuAction { Open, Restart, Menu, Continue, Exit, FullScreen, Undo, Redo };

// Who released a key: the player, or the program (the Tab a submission posts into the
// page, which a replay makes itself).
enum class KeyOrigin { Player, Program };

class Game final : private GameShell::Events {
public:
    // window: the front end's dialogs, caption, timer and bounds; presenter: what it shows
    // after each event. programDir and soundBackend as the Player takes them.
    Game(Shell& window, Presenter& presenter, std::string programDir, std::string soundBackend = "silent");
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Player& player() { return *player_; }
    const Player& player() const { return *player_; }
    const InputState& input() const { return input_; }

    // Observers hear every action from now on; one removed hears nothing more.
    void AddObserver(GameObserver& observer);
    void RemoveObserver(GameObserver& observer);
    void AddJournalObserver(JournalObserver& observer);
    void RemoveJournalObserver(JournalObserver& observer);

    const Journal& journal() const { return journal_; }
    // The digest of the page as the journal writes it after each step.
    std::uint32_t PageDigestNow();

    // Start-up (args: the program's own path first, then its arguments) and shut-down.
    void Start(const std::vector<std::string>& args, SoundAtStart sound = SoundAtStart::Now);
    void Close();

    // A link followed in the page: its href as the page reports it.
    void FollowLink(const std::string& href);
    // Enter in the command line with typed in it.
    void EnterCommand(const std::string& typed);
    // A key released (the front end filters system keys and repeats), with the page's
    // focused element as the page reported it, or nothing outside the page's fields.
    void ReleaseKey(int virtualKey, const std::optional<FocusedElement>& focused,
                    KeyOrigin origin = KeyOrigin::Player);
    // The right button: pressed, moved while down, released (screen points).
    void PressGesture(ScreenPoint cursor);
    void MoveGesture(ScreenPoint cursor);
    void ReleaseGesture(ScreenPoint cursor);
    void Menu(MenuAction action);
    // A quest or save file to open (dropped on the window, or named by a script): as the
    // open dialog's choice opens it.
    void Open(const std::string& file);
    // One tick of the game's timer.
    void Tick();
    // A chunk of Lua run in the game (korvel-cli's lua command): its error message, if any.
    std::optional<std::string> RunCode(const std::string& code);
    // The seed of the game's chance (rnd, math.random) from now on. Start chooses one from
    // the clock unless one was given before it; either way the observers hear it, so a
    // replay draws the same.
    void Seed(std::uint32_t seed);
    // A reading the next steps answer with instead of the world (korvel-cli's answer,
    // clock, ran and output lines).
    void QueueReading(const Reading& reading) { queue_.Push(reading); }
    // What a file held before the game first changed it, as a journal played again says:
    // the game's own look at the file then does not count.
    void KnowOrigin(const std::string& file, const std::optional<std::string>& bytes) { OriginNoted(file, bytes); }

    // Take back the last action (and the ticks after it), or give it back: false when
    // there is nothing to take back or give back. What went wrong when the replay could
    // not reach the step (the page differs from the journal's): a line in the player's
    // words, and the game stands where the replay stopped.
    bool CanUndo() const;
    bool CanRedo() const;
    std::optional<std::string> Undo();
    std::optional<std::string> Redo();
    // The quest's files changed: load it again and replay the journal as far as it still
    // applies. The line to show under the page when the replay stopped before the end
    // (a link that is no longer there, a page that differs), in the player's words.
    std::optional<std::string> Reload();
    // Play a journal read from a file (an autosave): its file loaded, its steps
    // replayed unseen, the page shown once. What went wrong when it could not be
    // played to its end; the game then stands where the replay stopped.
    std::optional<std::string> Resume(const Journal& journal);

private:
    // How a replay goes: whether it checks each step's page against the journal's,
    // whether it stops before a link the page no longer has, whether errors show.
    struct ReplayRules {
        bool digests = true;
        bool links = false;
        bool errors = false;
    };

    // GameShell::Events
    void Answered(const std::string& answer) override;
    std::optional<std::string> QueuedAnswer() override;
    bool Unseen() const override { return replay_.has_value(); }
    bool ShowsErrors() const override { return !replay_ || replay_->errors; }
    bool OpenAnswered(const std::optional<std::string>& file) override;
    void BeforeProcessEvents() override;
    void FieldFocusWanted() override;

    void RunMenuCommand(MenuAction action);
    // A step begins: the time it is taken at is its first reading.
    void BeginStep();
    // What the game read, for the step being recorded.
    void Record(const Reading& reading);
    // A load the player asked for begins a new journal: its seed first.
    void BeginJournal(const std::string& file);
    // The step just finished goes into the journal, or the journal it began starts.
    void CommitStep();
    void Add(JournalEntry entry);
    void ForgetOrigins();
    void OriginNoted(const std::string& file, const std::optional<std::string>& bytes);
    void NoteOrigin(const std::string& file, const std::optional<std::string>& bytes);
    // Replay steps [from, to) of the journal unseen; the index of the step it stopped at
    // and why, when it could not go on.
    std::optional<std::pair<std::size_t, std::string>> ReplaySteps(std::size_t from, std::size_t to,
                                                                   const ReplayRules& rules);
    std::optional<std::string> Rebuild(std::size_t steps, const ReplayRules& rules);
    void Dispatch(const Action& action);
    void BeginUnseen(const ReplayRules& rules);
    bool Replayable() const;
    // Puts the overlay on for the replay that follows; why it cannot, or nothing.
    std::optional<std::string> StartOverlay();
    void EndUnseen();
    std::string StoppedLine(std::size_t step, const std::string& why) const;
    void Release(int virtualKey, const std::optional<FocusedElement>& focused, KeyOrigin origin);
    // The one end of every event.
    void Finish();
    // rebuilt: after a replay, the page shown whole.
    void ShowPage(bool rebuilt = false);
    void Tell(const Action& action);

    Presenter& presenter_;
    GameShell shell_;
    std::unique_ptr<Player> player_;
    InputState input_;
    std::vector<GameObserver*> observers_;
    std::vector<ScreenPoint> stroke_;  // the gesture being drawn: press point and moves
    bool answersTold_ = true;          // off while a command runs that a replay leaves out
    bool openByMenu_ = false;          // the next open dialog is Ctrl+O's own
    std::optional<std::string> openedByMenu_;
    bool fieldFocusWanted_ = false;
    bool seeded_ = false;

    Journal journal_;
    PageDigest digest_;
    ReadingQueue queue_;
    GameOutside outside_;
    std::vector<JournalObserver*> journalObservers_;
    JournalEntry pending_;       // the step being recorded
    bool stepTold_ = false;      // it took an action the journal keeps
    std::optional<std::string> journalFile_;  // a load began a journal with this file
    Action journalCause_{ActionKind::Start};
    std::optional<std::uint32_t> givenSeed_;  // for the next journal, from a script
    std::uint32_t seed_ = 0;
    bool seedToRecord_ = false;
    std::map<std::string, std::optional<std::string>> nextOrigins_;  // for the journal being begun
    std::optional<ReplayRules> replay_;  // while the game replays unseen
};

}  // namespace korvel
