#pragma once
// One game: the Player, the player's input state and the game's folder, with one entry
// point for each thing a player can do. Every entry point ends in the same after-event
// step (the page's sounds, then the front end shows what changed), and tells the
// observers (the recorder) what it took, so the window and korvel-cli play, finish and
// record an event alike. Front ends turn their events into these calls and nothing else.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Startup.h"
#include "app/game/Action.h"
#include "app/game/GameShell.h"
#include "input/InputState.h"

namespace korvel {

class GameObserver;
class Player;
class Presenter;
class Shell;

// The hidden menu's commands and the intro page's way back to the game.
enum class MenuAction { Open, Restart, Menu, Continue, Exit, FullScreen };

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
    // The quest's files changed: load it again and replay the journal as far as it still
    // applies. The line to show under the page when the replay stopped before the end
    // (a link that is no longer there, a page that differs), in the player's words.
    std::optional<std::string> Reload();

private:
    // GameShell::Events
    void Answered(const std::string& answer) override;
    bool OpenAnswered(const std::optional<std::string>& file) override;
    void BeforeProcessEvents() override;
    void FieldFocusWanted() override;

    void RunMenuCommand(MenuAction action);
    void Release(int virtualKey, const std::optional<FocusedElement>& focused, KeyOrigin origin);
    // The one end of every event.
    void Finish();
    void ShowPage();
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
};

}  // namespace korvel
