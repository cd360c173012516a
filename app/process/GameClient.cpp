/*
 * Drives a game in another process through blocking calls. Most methods send one message and then,
 * inside Exchange, handle whatever the game sends on the calling thread until a message of kind
 * Done brings the result. Handle passes these messages to the shell, the presenter and the
 * observers, sends answers back where the game waits for one, and keeps journal_ in step with the
 * game's journal. The first failure stops the child, if there is one, and is stored in failure_;
 * each later Exchange throws it again without touching the channel.
 */
#include "app/process/GameClient.h"

#include <algorithm>

#include "app/game/GameObserver.h"
#include "app/game/JournalObserver.h"

namespace korvel::process {
namespace {

WireWriter Message(Call kind) { return WireWriter(static_cast<std::uint8_t>(kind)); }

}  // namespace

GameClient::GameClient(Shell& shell, ClientPresenter& presenter, const GameSetup& setup,
                       std::chrono::milliseconds limit, const std::string& program)
    : GameClient(shell, presenter,
                 ChildProcess::Start(program, {program, kServeGameOption, std::to_string(kChildChannelFd)}), limit) {
    // The delegated constructor has finished by now, so if this throws, the destructor runs and
    // ends the child.
    Configure(setup);
}

GameClient::GameClient(Shell& shell, ClientPresenter& presenter, std::pair<ChildProcess, Channel> started,
                       std::chrono::milliseconds limit)
    : shell_(shell), presenter_(presenter), child_(std::move(started.first)), channel_(std::move(started.second)),
      limit_(limit) {}

// Without a child, pid() gives nothing and a failure has no process to stop or describe.
GameClient::GameClient(Shell& shell, ClientPresenter& presenter, Channel channel, std::chrono::milliseconds limit)
    : shell_(shell), presenter_(presenter), channel_(std::move(channel)), limit_(limit) {}

// The channel closes first (members go in reverse), so the child's wait for its next
// call ends and the child's own end waits for it.
GameClient::~GameClient() = default;

std::optional<pid_t> GameClient::pid() const {
    if (!child_) return std::nullopt;
    return child_->pid();
}

// Deals with the child before wording the error, since Ending is empty until the child is reaped.
// A closed channel allows a second for a natural end and kills only after that; a timeout or
// garbage kills at once. It always throws, with words such as "the game's process ended during
// Tick: killed by signal 11 (Segmentation fault)".
void GameClient::Fail(const char* name, GameProcessError::Kind kind, const std::string& why) {
    if (child_) {
        // A channel that closed is a process ending: give it a moment to be reaped.
        if (kind != GameProcessError::Kind::Ended || !child_->WaitFor(std::chrono::seconds(1))) child_->Kill();
        // Returns at once if the child was already reaped above; after a kill it collects the
        // status that Ending needs.
        child_->WaitFor(std::chrono::seconds(2));
    }
    std::string ending = child_ ? child_->Ending() : std::string();
    std::string what = "the game's process ";
    switch (kind) {
    case GameProcessError::Kind::Ended: what += "ended during " + std::string(name); break;
    case GameProcessError::Kind::TimedOut:
        what += "did not answer " + std::string(name) + " within " + std::to_string(limit_.count()) +
                " ms and was stopped";
        break;
    case GameProcessError::Kind::Garbage: what += "sent garbage during " + std::string(name) + " (" + why + ")"; break;
    }
    if (!ending.empty()) what += ": " + ending;
    failure_.emplace(kind, name, ending, what);
    throw *failure_;
}

// Sends one call and serves the game's messages until Done, whose payload read decodes into the
// return value. Code run by Handle should not make another call on this client: the inner exchange
// would stop at the first Done it meets, whichever call that belongs to.
template <typename Read>
auto GameClient::Exchange(const char* name, const WireWriter& call, Read read) {
    if (failure_) throw *failure_;
    std::string done;
    try {
        channel_.Send(call.bytes());
        while (true) {
            // The limit starts afresh for each message. A long call that keeps reporting does not
            // time out, and the time a person spends in a dialog is not counted, because Handle
            // runs between two waits.
            done = channel_.Receive(limit_);
            WireReader in(done);
            if (static_cast<Up>(in.kind()) == Up::Done) break;
            Handle(in);
        }
        WireReader in(done);
        auto value = read(in);
        in.End();
        return value;
    } catch (const ChannelError& e) {
        Fail(name,
             e.kind() == ChannelError::Kind::TimedOut ? GameProcessError::Kind::TimedOut
             : e.kind() == ChannelError::Kind::Garbage ? GameProcessError::Kind::Garbage
                                                        : GameProcessError::Kind::Ended,
             e.what());
    } catch (const WireError& e) {
        Fail(name, GameProcessError::Kind::Garbage, e.what());
    }
}

void GameClient::Simple(const char* name, const WireWriter& call) {
    // The 0 is only there because Exchange stores what read returns, and a void result could not
    // be stored.
    Exchange(name, call, [](WireReader&) { return 0; });
}

// Journal messages that came before Done have already changed the copy when the counts are
// compared. If the copy keeps 12 steps and the game reports 9, the last 3 are cut; an equal or
// larger count leaves it alone.
std::optional<std::string> GameClient::Rebuild(const char* name, const WireWriter& call) {
    auto [stopped, kept] = Exchange(name, call, [](WireReader& in) {
        // Taken out first, since the order of evaluation of make_pair's arguments is not fixed and
        // the text comes before the count.
        std::optional<std::string> stopped = in.MaybeText();
        return std::make_pair(stopped, in.U32());
    });
    // A replay that stopped short keeps the journal up to there.
    if (kept < journal_.kept()) journal_.Truncate(kept);
    return stopped;
}

// Runs inside Exchange's try block, so a channel that breaks here is reported as a failure of the
// call in progress.
void GameClient::Answer(const WireWriter& answer) { channel_.Send(answer.bytes()); }

// A request the game waits for: true when in was one.
bool GameClient::HandleRequest(WireReader& in) {
    // Made before the kind is known and dropped unsent if this is no request. Requests without a
    // result, such as ShowError, still send it empty, because the game waits for it.
    WireWriter answer = Message(Call::Answer);
    switch (static_cast<Up>(in.kind())) {
    case Up::ShowError: shell_.ShowError(in.Text()); break;
    case Up::InputBox: {
        // Declarators are evaluated in order, so caption, prompt and text are read as they were
        // sent.
        std::string caption = in.Text(), prompt = in.Text(), text = in.Text();
        answer.Text(shell_.InputBox(caption, prompt, text));
        break;
    }
    case Up::Confirm: answer.Bool(shell_.Confirm(in.Text())); break;
    case Up::OpenFileDialog: answer.MaybeText(shell_.OpenFileDialog(in.Text())); break;
    case Up::ProcessEvents: shell_.ProcessEvents(); break;
    case Up::FocusNewField: Write(answer, presenter_.FocusNewField()); break;
    // Nothing has been read from the payload yet, so Handle can go on with the same reader.
    default: return false;
    }
    in.End();
    Answer(answer);
    return true;
}

void GameClient::Handle(WireReader& in) {
    if (HandleRequest(in)) return;
    switch (static_cast<Up>(in.kind())) {
    case Up::StartTimer: shell_.StartTimer(in.Int()); break;
    case Up::StopTimer: shell_.StopTimer(); break;
    case Up::CommandLineVisible: shell_.SetCommandLineVisible(in.Bool()); break;
    case Up::CommandLineColors: shell_.SetCommandLineColors(ReadColors(in)); break;
    case Up::PageFieldValue: shell_.SetPageFieldValue(in.Text()); break;
    case Up::FocusPageField: shell_.FocusPageField(); break;
    case Up::Caption: shell_.window().SetCaption(in.Text()); break;
    case Up::Bounds: shell_.window().SetBounds(ReadBounds(in)); break;
    case Up::FullScreenStyle: shell_.SetFullScreenStyle(in.Bool()); break;
    case Up::CloseWindow: shell_.CloseWindow(); break;
    case Up::PageChanges: presenter_.ShowPageChanges(ReadPageChanges(in)); break;
    case Up::CommandLineHistory: presenter_.ShowCommandLineHistory(ReadTexts(in)); break;
    case Up::Note: presenter_.ShowNote(in.Text()); break;
    case Up::ActionTaken: {
        Action action = ReadAction(in);
        // The loop walks the vector itself, so an observer must not add or remove observers from
        // inside its callback.
        for (GameObserver* observer : observers_) observer->ActionTaken(action);
        break;
    }
    case Up::DialogAnswered: {
        std::string answer = in.Text();
        for (GameObserver* observer : observers_) observer->DialogAnswered(answer);
        break;
    }
    // HandleJournal ends the reader itself, hence the return past the End below.
    default: return HandleJournal(in);
    }
    in.End();
}

// The journal's events: the copy follows them, then the front end's observers hear them.
void GameClient::HandleJournal(WireReader& in) {
    switch (static_cast<Up>(in.kind())) {
    case Up::JournalBegun: {
        JournalStart start = ReadStart(in);
        Action cause = ReadAction(in);
        journal_.Begin(start);
        for (JournalObserver* observer : journalObservers_) observer->Begun(journal_.start(), cause);
        break;
    }
    case Up::JournalAdded: {
        JournalEntry entry = ReadEntry(in);
        // Observers hear of the entry before the copy has it, because the next step moves it away.
        // One that looks at the client's journal here still sees it without this entry.
        for (JournalObserver* observer : journalObservers_) observer->Added(entry);
        journal_.Add(std::move(entry));
        break;
    }
    case Up::JournalUndone:
        // The message carries no step; the copy goes back by itself, which is right only while it
        // holds the same steps as the game's journal.
        journal_.Undo();
        for (JournalObserver* observer : journalObservers_) observer->Undone();
        break;
    case Up::JournalRedone:
        journal_.Redo();
        for (JournalObserver* observer : journalObservers_) observer->Redone();
        break;
    case Up::OriginNoted: {
        std::string file = in.Text();
        std::optional<std::string> bytes = in.MaybeText();
        journal_.NoteOrigin(file, bytes);
        for (JournalObserver* observer : journalObservers_) observer->OriginNoted(file, bytes);
        break;
    }
    case Up::Settled:
        for (JournalObserver* observer : journalObservers_) observer->Settled();
        break;
    // Exchange turns this into a Garbage failure, which stops the child.
    default: throw WireError("a message of no known kind");
    }
    in.End();
}

// Only the address is kept, so an observer must be removed before it is destroyed. One added twice
// is told twice, and a single removal takes out both.
void GameClient::AddObserver(GameObserver& observer) { observers_.push_back(&observer); }
void GameClient::RemoveObserver(GameObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer), observers_.end());
}
void GameClient::AddJournalObserver(JournalObserver& observer) { journalObservers_.push_back(&observer); }
void GameClient::RemoveJournalObserver(JournalObserver& observer) {
    journalObservers_.erase(std::remove(journalObservers_.begin(), journalObservers_.end(), &observer),
                            journalObservers_.end());
}

void GameClient::Configure(const GameSetup& setup) {
    WireWriter call = Message(Call::Configure);
    Write(call, setup);
    // Not answered (app/process/GameServer.cpp): the next call's wait covers it.
    try {
        channel_.Send(call.bytes());
    } catch (const ChannelError& e) {
        Fail("Configure", GameProcessError::Kind::Ended, e.what());
    }
}

void GameClient::Start(const std::vector<std::string>& args) {
    WireWriter call = Message(Call::Start);
    Write(call, args);
    Simple("Start", call);
}

void GameClient::Close() {
    Simple("Close", Message(Call::Close));
    // Done arrives while the child may still be shutting down, so this allows it up to limit_ to
    // exit. The result is ignored: a child still running is left to the destructor.
    if (child_) child_->WaitFor(limit_);
}

void GameClient::FollowLink(const std::string& href) { Simple("FollowLink", Message(Call::FollowLink).Text(href)); }
void GameClient::EnterCommand(const std::string& typed) { Simple("EnterCommand", Message(Call::EnterCommand).Text(typed)); }

void GameClient::ReleaseKey(int virtualKey, const std::optional<FocusedElement>& focused, KeyOrigin origin) {
    WireWriter call = Message(Call::ReleaseKey).Int(virtualKey);
    Write(call, focused);
    // Only whether the key came from the program is sent; any other origin arrives as false.
    call.Bool(origin == KeyOrigin::Program);
    Simple("ReleaseKey", call);
}

void GameClient::PressGesture(ScreenPoint cursor) {
    WireWriter call = Message(Call::PressGesture);
    Write(call, cursor);
    Simple("PressGesture", call);
}

void GameClient::MoveGesture(ScreenPoint cursor) {
    WireWriter call = Message(Call::MoveGesture);
    Write(call, cursor);
    Simple("MoveGesture", call);
}

void GameClient::ReleaseGesture(ScreenPoint cursor) {
    WireWriter call = Message(Call::ReleaseGesture);
    Write(call, cursor);
    Simple("ReleaseGesture", call);
}

// The enum's number is what crosses, so both processes must be built with the same order of
// MenuAction.
void GameClient::Menu(MenuAction action) { Simple("Menu", Message(Call::Menu).U8(static_cast<std::uint8_t>(action))); }
void GameClient::Open(const std::string& file) { Simple("Open", Message(Call::Open).Text(file)); }
void GameClient::Tick() { Simple("Tick", Message(Call::Tick)); }

std::optional<std::string> GameClient::RunCode(const std::string& code) {
    return Exchange("RunCode", Message(Call::RunCode).Text(code), [](WireReader& in) { return in.MaybeText(); });
}

void GameClient::Seed(std::uint32_t seed) { Simple("Seed", Message(Call::Seed).U32(seed)); }

void GameClient::QueueReading(const Reading& reading) {
    WireWriter call = Message(Call::QueueReading);
    Write(call, reading);
    Simple("QueueReading", call);
}

void GameClient::KnowOrigin(const std::string& file, const std::optional<std::string>& bytes) {
    Simple("KnowOrigin", Message(Call::KnowOrigin).Text(file).MaybeText(bytes));
}

// Asks the game rather than the local copy. It is a full exchange, so it can run handlers before
// it returns, and it can throw.
bool GameClient::CanUndo() {
    return Exchange("CanUndo", Message(Call::CanUndo), [](WireReader& in) { return in.Bool(); });
}

bool GameClient::CanRedo() {
    return Exchange("CanRedo", Message(Call::CanRedo), [](WireReader& in) { return in.Bool(); });
}

std::optional<std::string> GameClient::Undo() { return Rebuild("Undo", Message(Call::Undo)); }
std::optional<std::string> GameClient::Redo() { return Rebuild("Redo", Message(Call::Redo)); }
std::optional<std::string> GameClient::Reload() { return Rebuild("Reload", Message(Call::Reload)); }

std::optional<std::string> GameClient::Resume(const Journal& journal) {
    WireWriter call = Message(Call::Resume);
    // The whole journal goes in one message and must fit in Channel::kMaxMessage, or sending fails
    // and the client with it.
    Write(call, journal);
    return Rebuild("Resume", call);
}

PlainPage GameClient::PlainText(bool interactive) {
    return Exchange("PlainText", Message(Call::PlainText).Bool(interactive), [](WireReader& in) {
        PlainPage page;
        page.text = in.Text();
        page.links = ReadTexts(in);
        return page;
    });
}

std::string GameClient::Html() {
    return Exchange("Html", Message(Call::Html), [](WireReader& in) { return in.Text(); });
}

std::string GameClient::GlobalText(const std::string& name) {
    // Errors call this "Global", after the message, not after the method; PageDigestNow likewise
    // appears as "Digest".
    return Exchange("Global", Message(Call::Global).Text(name), [](WireReader& in) { return in.Text(); });
}

std::uint32_t GameClient::PageDigestNow() {
    return Exchange("Digest", Message(Call::Digest), [](WireReader& in) { return in.U32(); });
}

}  // namespace korvel::process
