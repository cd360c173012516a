#include "app/game/Game.h"

#include <algorithm>
#include <utility>

#include "app/core/MenuCommands.h"
#include "app/game/GameObserver.h"
#include "app/game/Presenter.h"
#include "base/VirtualKeys.h"
#include "input/CommandLine.h"
#include "input/LinkDispatch.h"
#include "input/OpenQuestDialog.h"
#include "input/SystemCommands.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"
#include "runtime/Random.h"
#include "runtime/ScriptHost.h"

namespace korvel {
namespace {

// Each menu command, and what a replay plays of it: the action it is recorded as, and
// whether the answers of the dialogs it opens are recorded. Ctrl+O is recorded as the
// file it opened (its dialog's answer is the action); full screen and exit are not
// played again, so neither are the questions they ask.
struct MenuEntry {
    MenuAction action;
    void (*run)(Player&);
    std::optional<ActionKind> recordedAs;
    bool answersRecorded;
};

const MenuEntry kMenu[] = {
    {MenuAction::Open, OpenCommand, ActionKind::Open, true},
    {MenuAction::Restart, RestartCommand, ActionKind::Restart, true},
    {MenuAction::Menu, MenuCommand, ActionKind::Menu, true},
    {MenuAction::Exit, ExitCommand, std::nullopt, false},
    {MenuAction::FullScreen, FullScreenCommand, std::nullopt, false},
};

const MenuEntry& EntryOf(MenuAction action) {
    return *std::find_if(std::begin(kMenu), std::end(kMenu),
                         [&](const MenuEntry& entry) { return entry.action == action; });
}

}  // namespace

Game::Game(Shell& window, Presenter& presenter, std::string programDir, std::string soundBackend)
    : presenter_(presenter),
      shell_(window, *this),
      player_(std::make_unique<Player>(shell_, std::move(programDir), std::move(soundBackend))) {}

// The interpreter closes while the game is whole: its finalizers may still call back
// into the window (main.process).
Game::~Game() {
    observers_.clear();
    player_->host().Close();
}

void Game::AddObserver(GameObserver& observer) { observers_.push_back(&observer); }

void Game::RemoveObserver(GameObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void Game::Start(const std::vector<std::string>& args, SoundAtStart sound) {
    // Until a seed is given, the generator's seeds come from the clock.
    if (!seeded_) Seed(player_->random().NextSeed());
    FormCreate(*player_, args, sound);
    Finish();
}

void Game::Close() { FormClose(*player_); }

void Game::FollowLink(const std::string& href) {
    // Read before the link runs, which switches the page's links off or clears it.
    std::string label = player_->page().linkText(href);
    WebBrowser10BeforeNavigate2(*player_, href);
    // A target that names nothing is no action to play again.
    const bool continues = href == system_commands::kContinue;
    if (continues || !href.empty()) {
        Action action{continues ? ActionKind::Continue : ActionKind::Link, continues ? std::string() : href};
        action.label = std::move(label);
        Tell(action);
    }
    Finish();
}

void Game::EnterCommand(const std::string& typed) {
    RzComboBox1KeyDown(*player_, input_.commandLine, typed);
    input_.commandLine.ClearSelection();
    presenter_.ShowCommandLineHistory(input_.commandLine.items());
    Tell({ActionKind::Command, typed});
    Finish();
}

void Game::ReleaseKey(int virtualKey, const std::optional<FocusedElement>& focused, KeyOrigin origin) {
    Release(virtualKey, focused, origin);
    Finish();
}

void Game::Release(int virtualKey, const std::optional<FocusedElement>& focused, KeyOrigin origin) {
    AppKeyUp(*player_, input_.field, virtualKey, focused);
    if (origin == KeyOrigin::Player) {
        Action action{ActionKind::Key};
        action.key = virtualKey;
        action.focused = focused;
        Tell(action);
    }
}

void Game::PressGesture(ScreenPoint cursor) {
    input_.gestures.GestureStart(cursor);
    stroke_.assign(1, cursor);
    Finish();
}

void Game::MoveGesture(ScreenPoint cursor) {
    if (!input_.gestures.active()) return;  // moves without the button draw nothing
    input_.gestures.GestureMove(cursor);
    const ScreenPoint last = stroke_.back();
    if (cursor.x != last.x || cursor.y != last.y) stroke_.push_back(cursor);
    Finish();
}

// A release without a press is a click at the release point.
void Game::ReleaseGesture(ScreenPoint cursor) {
    GestureEnd(*player_, input_.gestures);
    if (stroke_.empty()) stroke_.push_back(cursor);
    Action action{ActionKind::Gesture};
    action.stroke = std::exchange(stroke_, {});
    Tell(action);
    Finish();
}

void Game::Menu(MenuAction action) {
    if (action == MenuAction::Continue) return FollowLink(system_commands::kContinue);
    RunMenuCommand(action);
    Finish();
}

void Game::RunMenuCommand(MenuAction action) {
    const MenuEntry& entry = EntryOf(action);
    const bool told = std::exchange(answersTold_, answersTold_ && entry.answersRecorded);
    openByMenu_ = action == MenuAction::Open;
    openedByMenu_.reset();
    entry.run(*player_);
    openByMenu_ = false;
    answersTold_ = told;
    if (!entry.recordedAs) return;
    if (*entry.recordedAs != ActionKind::Open)
        Tell({*entry.recordedAs});
    else if (openedByMenu_ && !openedByMenu_->empty())
        Tell({ActionKind::Open, *openedByMenu_});
}

void Game::Open(const std::string& file) {
    OpenChosenFile(*player_, file);
    if (!file.empty()) Tell({ActionKind::Open, file});
    Finish();
}

void Game::Tick() {
    player_->Tick();
    Tell({ActionKind::Tick});
    Finish();
}

std::optional<std::string> Game::RunCode(const std::string& code) {
    if (!player_->host().exists()) return "no interpreter";
    std::optional<std::string> error = player_->RunHook(code);
    if (error && error->empty()) error = "(error object is not a string)";
    Tell({ActionKind::Code, code});
    Finish();
    return error;
}

void Game::Seed(std::uint32_t seed) {
    seeded_ = true;
    player_->random().StartStream(seed);
    Tell({ActionKind::Seed, std::to_string(seed)});
}

void Game::Answered(const std::string& answer) {
    if (!answersTold_) return;
    for (GameObserver* observer : observers_) observer->DialogAnswered(answer);
}

// Ctrl+O's dialog: its answer is the action itself. Dialogs of the game it loads are
// answers again.
bool Game::OpenAnswered(const std::optional<std::string>& file) {
    if (!openByMenu_) return false;
    openByMenu_ = false;
    openedByMenu_ = file;
    return true;
}

// main.process: what the quest did so far is shown before the waiting events run.
void Game::BeforeProcessEvents() { ShowPage(); }

void Game::FieldFocusWanted() { fieldFocusWanted_ = true; }

void Game::Finish() {
    if (std::exchange(fieldFocusWanted_, false)) {
        if (std::optional<FocusedElement> field = presenter_.FocusNewField())
            Release(vk::kTab, *field, KeyOrigin::Program);
    }
    ShowPage();
}

// The sound system starts with the first page that has sounds of its own.
void Game::ShowPage() {
    Player& player = *player_;
    if (!player.sound() && player.page().soundCount() > 0) player.CreateSoundSystem();
    player.UpdatePageSounds();
    presenter_.ShowPage(player.page(), player.PageFolder());
}

void Game::Tell(const Action& action) {
    for (GameObserver* observer : observers_) observer->ActionTaken(action);
}

}  // namespace korvel
