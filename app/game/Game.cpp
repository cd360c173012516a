#include "app/game/Game.h"

#include <algorithm>
#include <utility>

#include "app/core/MenuCommands.h"
#include "app/game/GameObserver.h"
#include "app/game/JournalObserver.h"
#include "app/game/PageDigest.h"
#include "app/game/Presenter.h"
#include "base/PathNames.h"
#include "base/PathParts.h"
#include "base/VirtualKeys.h"
#include "input/CommandLine.h"
#include "input/LinkDispatch.h"
#include "input/OpenQuestDialog.h"
#include "input/SystemCommands.h"
#include "page/Links.h"
#include "page/PageDocument.h"
#include "runtime/FileOverlay.h"
#include "runtime/GameFolder.h"
#include "runtime/MenuPage.h"
#include "runtime/PageField.h"
#include "runtime/Player.h"
#include "runtime/Quest.h"
#include "runtime/Random.h"
#include "runtime/ScriptHost.h"

#ifndef KORVEL_VERSION
#define KORVEL_VERSION "0"
#endif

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

// The view reports a link's target resolved against the blank page and its entities
// undone; the page keeps it as written.
bool HasLink(const PageDocument& page, const std::string& href) {
    for (std::size_t i = 0; i < page.linkCount(); ++i) {
        const std::string target = UnescapeEntities(page.linkHref(i));
        if (target == href || "about:blank" + target == href || page.linkHref(i) == href) return true;
    }
    return false;
}

}  // namespace

Game::Game(Shell& window, Presenter& presenter, std::string programDir, std::string soundBackend)
    : presenter_(presenter),
      shell_(window, *this),
      player_(std::make_unique<Player>(shell_, std::move(programDir), std::move(soundBackend))),
      outside_(player_->outside(), queue_, [this](const Reading& reading) { Record(reading); }) {
    player_->SetOutside(&outside_);
    player_->overlay().SetOriginObserver(
        [this](const std::string& file, const std::optional<std::string>& bytes) { OriginNoted(file, bytes); });
}

// The interpreter closes while the game is whole: its finalizers may still call back
// into the window (main.process).
Game::~Game() {
    observers_.clear();
    journalObservers_.clear();
    player_->host().Close();
    player_->SetOutside(nullptr);
}

void Game::AddObserver(GameObserver& observer) { observers_.push_back(&observer); }

void Game::RemoveObserver(GameObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}

void Game::AddJournalObserver(JournalObserver& observer) { journalObservers_.push_back(&observer); }

void Game::RemoveJournalObserver(JournalObserver& observer) {
    journalObservers_.erase(std::remove(journalObservers_.begin(), journalObservers_.end(), &observer),
                            journalObservers_.end());
}

void Game::Start(const std::vector<std::string>& args, SoundAtStart sound) {
    // Until a seed is given, the generator's seeds come from the clock.
    if (!seeded_) Seed(player_->random().NextSeed());
    std::string file;
    if (args.size() > 1 && !args[1].empty())
        file = IsAbsoluteName(args[1]) ? args[1] : AbsoluteName(args[1], CurrentDir());
    journalFile_ = file;
    journalCause_ = Action{ActionKind::Start, file};
    ForgetOrigins();
    givenSeed_ = seed_;
    BeginStep();
    FormCreate(*player_, args, sound, [this] { player_->random().StartStream(seed_); });
    Finish();
}

void Game::Close() { FormClose(*player_); }

void Game::FollowLink(const std::string& href) {
    BeginStep();
    // Read before the link runs, which switches the page's links off or clears it.
    std::string label = replay_ ? std::string() : player_->page().linkText(href);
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
    BeginStep();
    RzComboBox1KeyDown(*player_, input_.commandLine, typed);
    input_.commandLine.ClearSelection();
    if (!replay_) presenter_.ShowCommandLineHistory(input_.commandLine.items());
    Tell({ActionKind::Command, typed});
    Finish();
}

void Game::ReleaseKey(int virtualKey, const std::optional<FocusedElement>& focused, KeyOrigin origin) {
    if (origin == KeyOrigin::Player) BeginStep();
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
    BeginStep();
    GestureEnd(*player_, input_.gestures);
    if (stroke_.empty()) stroke_.push_back(cursor);
    Action action{ActionKind::Gesture};
    action.stroke = std::exchange(stroke_, {});
    Tell(action);
    Finish();
}

void Game::Menu(MenuAction action) {
    if (action == MenuAction::Continue) return FollowLink(system_commands::kContinue);
    if (action == MenuAction::Undo || action == MenuAction::Redo) {
        std::optional<std::string> stopped = action == MenuAction::Undo ? Undo() : Redo();
        if (stopped) presenter_.ShowNote(*stopped);
        return;
    }
    RunMenuCommand(action);
    Finish();
}

void Game::RunMenuCommand(MenuAction action) {
    const MenuEntry& entry = EntryOf(action);
    if (entry.recordedAs) BeginStep();
    const bool told = std::exchange(answersTold_, answersTold_ && entry.answersRecorded);
    openByMenu_ = action == MenuAction::Open;
    openedByMenu_.reset();
    if (action == MenuAction::Restart && !player_->quest().path().empty())
        BeginJournal(player_->quest().path());
    entry.run(*player_);
    openByMenu_ = false;
    answersTold_ = told;
    if (!entry.recordedAs) return;
    if (*entry.recordedAs != ActionKind::Open) {
        Tell({*entry.recordedAs});
    } else if (openedByMenu_ && !openedByMenu_->empty()) {
        Tell({ActionKind::Open, *openedByMenu_});
    }
}

void Game::Open(const std::string& file) {
    BeginStep();
    if (!file.empty()) BeginJournal(player_->folder().HostName(file));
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
    BeginStep();
    std::optional<std::string> error = player_->RunHook(code);
    if (error && error->empty()) error = "(error object is not a string)";
    Tell({ActionKind::Code, code});
    Finish();
    return error;
}

// A seed given for the next load is that journal's; any other is a step of its own,
// before the step that comes next.
void Game::Seed(std::uint32_t seed) {
    seeded_ = true;
    seed_ = seed;
    givenSeed_ = seed;
    player_->random().StartStream(seed);
    seedToRecord_ = journal_.started() && !replay_;
}

void Game::Answered(const std::string& answer) {
    if (!answersTold_) return;
    Reading reading{Reading::Kind::Answer, answer};
    Record(reading);
    for (GameObserver* observer : observers_) observer->DialogAnswered(answer);
}

std::optional<std::string> Game::QueuedAnswer() { return queue_.TakeAnswer(); }

// Ctrl+O's dialog: its answer is the action itself. Dialogs of the game it loads are
// answers again.
bool Game::OpenAnswered(const std::optional<std::string>& file) {
    if (!openByMenu_) return false;
    openByMenu_ = false;
    openedByMenu_ = file;
    if (file && !file->empty()) BeginJournal(player_->folder().HostName(*file));
    return true;
}

// main.process: what the quest did so far is shown before the waiting events run.
void Game::BeforeProcessEvents() { ShowPage(); }

void Game::FieldFocusWanted() { fieldFocusWanted_ = true; }

void Game::Finish() {
    if (std::exchange(fieldFocusWanted_, false)) {
        // Unseen, the new field takes the focus as in a front end without a page.
        std::optional<FocusedElement> field =
            replay_ ? std::optional<FocusedElement>(FocusedElement{kPageFieldClass, ""}) : presenter_.FocusNewField();
        if (replay_) shell_.SetPageFieldValue("");
        if (field) Release(vk::kTab, *field, KeyOrigin::Program);
    }
    CommitStep();
    if (replay_) return;
    ShowPage();
    for (JournalObserver* observer : journalObservers_) observer->Settled();
}

// The sound system starts with the first page that has sounds of its own.
void Game::ShowPage(bool rebuilt) {
    Player& player = *player_;
    if (!player.sound() && player.page().soundCount() > 0) player.CreateSoundSystem();
    player.UpdatePageSounds();
    if (rebuilt)
        presenter_.ShowRebuiltPage(player.page(), player.PageFolder());
    else
        presenter_.ShowPage(player.page(), player.PageFolder());
}

void Game::Tell(const Action& action) {
    pending_.action = action;
    stepTold_ = true;
    if (replay_) return;
    for (GameObserver* observer : observers_) observer->ActionTaken(action);
}

void Game::BeginStep() { (void)outside_.NowMs(); }

// A clock read again in the same millisecond is one reading more of the same.
void Game::Record(const Reading& reading) {
    std::vector<Reading>& readings = pending_.readings;
    if (reading.kind == Reading::Kind::Clock && !readings.empty() &&
        readings.back().kind == Reading::Kind::Clock && readings.back().value == reading.value) {
        ++readings.back().repeat;
        return;
    }
    readings.push_back(reading);
}

void Game::BeginJournal(const std::string& file) {
    if (replay_) return;
    ForgetOrigins();
    journalFile_ = file;
    journalCause_ = pending_.action;
    const std::uint32_t seed = givenSeed_ ? *givenSeed_ : player_->random().NextSeed();
    seed_ = seed;
    player_->random().StartStream(seed);
    givenSeed_ = seed;
}

void Game::CommitStep() {
    if (replay_) {
        pending_ = {};
        stepTold_ = false;
        return;
    }
    const bool told = std::exchange(stepTold_, false);
    if (!told && !journalFile_) return;  // readings wait for the step they belong to
    JournalEntry entry = std::exchange(pending_, {});
    // The menu's intro page is the program's, not the game's: it differs between players.
    if (entry.action.kind != ActionKind::Tick && !player_->menu().shown()) entry.digest = digest_.Of(player_->page());
    if (journalFile_) {
        JournalStart start{*std::exchange(journalFile_, std::nullopt), KORVEL_VERSION, seed_, std::move(entry)};
        Action cause = journalCause_.kind == ActionKind::Start ? journalCause_ : start.startUp.action;
        start.startUp.action = cause;
        givenSeed_.reset();
        seedToRecord_ = false;
        journal_.Begin(std::move(start));
        for (JournalObserver* observer : journalObservers_) observer->Begun(journal_.start(), cause);
        for (const auto& [file, bytes] : std::exchange(nextOrigins_, {})) NoteOrigin(file, bytes);
        return;
    }
    givenSeed_.reset();
    if (std::exchange(seedToRecord_, false)) Add({{}, {ActionKind::Seed, std::to_string(seed_)}});
    Add(std::move(entry));
}

void Game::ForgetOrigins() {
    player_->overlay().ForgetOrigins();
    nextOrigins_.clear();
}

// What the load that begins a journal changes belongs to that journal.
void Game::OriginNoted(const std::string& file, const std::optional<std::string>& bytes) {
    if (replay_) return;
    if (journalFile_) {
        nextOrigins_.emplace(file, bytes);
        return;
    }
    NoteOrigin(file, bytes);
}

void Game::NoteOrigin(const std::string& file, const std::optional<std::string>& bytes) {
    if (journal_.origins().count(file)) return;
    journal_.NoteOrigin(file, bytes);
    for (JournalObserver* observer : journalObservers_) observer->OriginNoted(file, bytes);
}

void Game::Add(JournalEntry entry) {
    for (JournalObserver* observer : journalObservers_) observer->Added(entry);
    journal_.Add(std::move(entry));
}

std::uint32_t Game::PageDigestNow() { return digest_.Of(player_->page()); }

// A journal of the intro page alone has no file to load again.
bool Game::Replayable() const { return journal_.started() && !journal_.start().file.empty() && !replay_; }

bool Game::CanUndo() const { return Replayable() && journal_.CanUndo(); }
bool Game::CanRedo() const { return Replayable() && journal_.CanRedo(); }

std::optional<std::string> Game::Undo() {
    if (!CanUndo()) return std::nullopt;
    if (std::optional<std::string> refused = StartOverlay()) return refused;
    journal_.Undo();
    for (JournalObserver* observer : journalObservers_) observer->Undone();
    std::optional<std::string> stopped = Rebuild(journal_.size(), ReplayRules{});
    ShowPage(true);
    return stopped;
}

// The steps given back are replayed from the start as for undo: the game reads them as
// it read them then, the sounds' places by the clock of then included.
std::optional<std::string> Game::Redo() {
    if (!CanRedo()) return std::nullopt;
    if (std::optional<std::string> refused = StartOverlay()) return refused;
    journal_.Redo();
    for (JournalObserver* observer : journalObservers_) observer->Redone();
    std::optional<std::string> stopped = Rebuild(journal_.size(), ReplayRules{});
    ShowPage(true);
    return stopped;
}

// An edit changes the pages, so only a link that went stops the replay.
std::optional<std::string> Game::Reload() {
    if (!Replayable()) return std::nullopt;
    if (std::optional<std::string> refused = StartOverlay()) return refused;
    ReplayRules rules;
    rules.digests = false;
    rules.links = true;
    rules.errors = true;
    std::optional<std::string> stopped = Rebuild(journal_.size(), rules);
    ShowPage(true);
    return stopped;
}

std::optional<std::string> Game::Resume(const Journal& journal) {
    if (replay_) return std::nullopt;
    if (std::optional<std::string> refused = StartOverlay()) return refused;
    journal_ = journal;
    seed_ = journal.start().seed;
    std::optional<std::string> stopped = Rebuild(journal_.size(), ReplayRules{});
    ShowPage(true);
    return stopped;
}

// A replay writes its files aside; without a place for them it does not run at all. The
// replay that follows ends it.
std::optional<std::string> Game::StartOverlay() {
    try {
        player_->overlay().Start();
        return std::nullopt;
    } catch (const std::exception& failure) {
        return player_->texts().Describe(failure);
    }
}

// Unheard: what is playing at the end plays on from where it would be by then.
std::optional<std::string> Game::Rebuild(std::size_t steps, const ReplayRules& rules) {
    const JournalStart& start = journal_.start();
    BeginUnseen(rules);
    // The files as the journal found them, so the replay reads what the game read.
    for (const auto& [file, bytes] : journal_.origins()) player_->overlay().Seed(file, bytes);
    player_->HoldSounds([this] { return outside_.Peek(); });
    for (const Reading& reading : start.startUp.readings) queue_.Push(reading);
    player_->random().StartStream(start.seed);
    BeginStep();
    OpenChosenFile(*player_, start.file);
    Finish();
    queue_.Clear();
    auto stopped = ReplaySteps(0, steps, rules);
    EndUnseen();
    player_->overlay().End();
    player_->ReleaseSounds();
    if (!stopped) return std::nullopt;
    // The game stands on the step that went another way, or before the link that went.
    journal_.Truncate(stopped->first + (rules.links ? 0 : 1));
    return StoppedLine(stopped->first, stopped->second);
}

std::optional<std::pair<std::size_t, std::string>> Game::ReplaySteps(std::size_t from, std::size_t to,
                                                                     const ReplayRules& rules) {
    for (std::size_t i = from; i < to; ++i) {
        const JournalEntry& step = journal_[i];
        if (rules.links && step.action.kind == ActionKind::Link && !HasLink(player_->page(), step.action.text))
            return std::make_pair(i, step.action.text);
        for (const Reading& reading : step.readings) queue_.Push(reading);
        const long times = step.action.kind == ActionKind::Tick ? step.ticks : 1;
        for (long n = 0; n < times; ++n) Dispatch(step.action);
        queue_.Clear();
        if (rules.digests && step.digest && *step.digest != digest_.Of(player_->page()))
            return std::make_pair(i, std::string());
    }
    return std::nullopt;
}

// A step of the journal taken again, through the entry point that took it.
void Game::Dispatch(const Action& action) {
    switch (action.kind) {
    case ActionKind::Link: return FollowLink(action.text);
    case ActionKind::Continue: return Menu(MenuAction::Continue);
    case ActionKind::Command: return EnterCommand(action.text);
    case ActionKind::Key: {
        std::optional<FocusedElement> focused = action.focused;
        // The journal keeps the field's value only for a submission.
        if (focused && focused->className == kPageFieldClass && action.key != vk::kReturn)
            focused->value = shell_.fieldValue();
        return ReleaseKey(action.key, focused);
    }
    case ActionKind::Gesture:
        PressGesture(action.stroke.front());
        for (std::size_t i = 1; i < action.stroke.size(); ++i) MoveGesture(action.stroke[i]);
        return ReleaseGesture(action.stroke.back());
    case ActionKind::Menu: return Menu(MenuAction::Menu);
    case ActionKind::Restart: return Menu(MenuAction::Restart);
    case ActionKind::Open: return Open(action.text);
    case ActionKind::Tick: return Tick();
    case ActionKind::Code: (void)RunCode(action.text); return;
    case ActionKind::Seed: return Seed(static_cast<std::uint32_t>(std::stoul(action.text)));
    case ActionKind::Start: return;
    }
}

void Game::BeginUnseen(const ReplayRules& rules) {
    replay_ = rules;
    queue_.Clear();
    outside_.SetQuiet(true);
    // No view follows the page step by step: it takes the rebuilt page whole.
    player_->page().setRecording(false);
}

void Game::EndUnseen() {
    queue_.Clear();
    outside_.SetQuiet(false);
    player_->page().setRecording(true);
    replay_.reset();
    pending_ = {};
    stepTold_ = false;
}

// Actions are counted from 1, as the player took them.
std::string Game::StoppedLine(std::size_t step, const std::string& link) const {
    const std::string number = std::to_string(step + 1);
    if (!link.empty()) return player_->texts().Format({ProgramText::ReplayLinkGone, {number, link}});
    return player_->texts().Format({ProgramText::ReplayPageDiffers, {number}});
}


}  // namespace korvel
