/*
 * Reads calls off the channel one at a time, carries each out on a single Game and sends the
 * result back in a Done. Configure has to come first, since it builds the shell and the game; a
 * second Configure, or another call before it, is a WireError. The call that follows it also opens
 * the transcript, if one is wanted, and runs the confinement. While a call runs, the game reports
 * through the presenter and observer overrides, which write to the same parent link, so their
 * notices are sent ahead of that call's Done.
 */
#include "app/process/GameServer.h"

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <utility>

#include "app/game/Game.h"
#include "app/game/Transcript.h"
#include "app/options/Translation.h"
#include "app/process/Encoding.h"
#include "app/process/GameSetup.h"
#include "app/process/LocalGame.h"
#include "app/process/Messages.h"
#include "base/FileName.h"
#include "page/PageDocument.h"
#include "runtime/Player.h"

namespace korvel::process {
namespace {

// Starts a message with its kind; the caller appends the payload in the order the other end reads
// it.
WireWriter Notice(Up kind) { return WireWriter(static_cast<std::uint8_t>(kind)); }

}  // namespace

// Either function may be empty, so both are tested before they are called.
GameServer::GameServer(Channel channel, Confinement confine, Ending ending)
    : parent_(std::move(channel)), confine_(std::move(confine)), ending_(std::move(ending)) {}

// The transcript stops observing first, so it sees nothing of what the ending does to the game. A
// transcript exists only if a game does, which is why game_ is not tested on the first line. The
// members then go in reverse order of declaration: transcript, set-up, game, and only then the
// shell and the link that the game was built on.
GameServer::~GameServer() {
    if (transcript_) game_->RemoveObserver(*transcript_);
    if (game_ && ending_) ending_(*game_);
}

int GameServer::Run() {
    // No further call ends the loop just as Close does, and both give status 0.
    while (std::optional<std::string> call = parent_.NextCall()) {
        WireWriter done(static_cast<std::uint8_t>(Up::Done));
        bool goesOn = true;
        bool answered = true;
        try {
            WireReader in(*call);
            // The set-up is not answered: the front end goes on with its own while the
            // game is made, and hears of a failure at its first call.
            answered = static_cast<Call>(in.kind()) != Call::Configure;
            // The line above settles whether to answer before Serve runs, so a set-up that throws
            // halfway still counts as unanswered.
            goesOn = Serve(in, done);
            in.End();
        } catch (const WireError& e) {
            parent_.Lost(e.what());
        }
        if (answered) parent_.Done(done);
        // Tested after the Done is sent, so Close is answered too before the loop ends.
        if (!goesOn) break;
    }
    return 0;
}

void GameServer::Configure(WireReader& in) {
    if (game_) throw WireError("a game configured twice");
    setup_ = std::make_unique<GameSetup>(ReadSetup(in));
    // The set-up is kept as a member because BeforeQuestCode needs its transcript path, and the
    // confinement the whole of it, at the next call.
    const GameSetup& setup = *setup_;
    shell_ = std::make_unique<RemoteShell>(parent_, setup.window);
    // The bases are private, so the conversion to Presenter has to be made inside the class;
    // make_unique could not make it.
    Presenter& presenter = *this;
    game_ = std::make_unique<Game>(*shell_, presenter, setup.programDir, setup.soundBackend);
    Player& player = game_->player();
    player.host().SetLimits(setup.limits);
    player.setSandboxed(setup.sandboxed);
    player.setTexts(options::Translation(setup.language).Texts());
    GameObserver& actions = *this;
    JournalObserver& journal = *this;
    game_->AddObserver(actions);
    game_->AddJournalObserver(journal);
}

// Before the first call after the set-up, the first that may run quest code. The
// transcript opens here, not with the set-up, which is not answered: a file that cannot
// be written is an error box, a request.
void GameServer::BeforeQuestCode() {
    // The exchange sets the flag and gives its old value: the first call gets false and goes on,
    // later ones get true and return.
    if (std::exchange(ready_, true)) return;
    if (!setup_->transcript.empty()) {
        transcript_ = std::make_unique<Transcript>(game_->player(), *shell_);
        transcript_->AppendTo(SystemPath::FromHost(setup_->transcript));
        game_->AddObserver(*transcript_);
    }
    // What the process gives up before any quest code runs (the system's limits on
    // what it may reach), once what it opens for itself is open.
    if (confine_) confine_(*game_, *setup_);
}

// Arguments are read off the wire in the order the client wrote them, and results are appended to
// done. In the returns of the form "call, true" the comma runs the call to its end before the
// value is given.
bool GameServer::Serve(WireReader& in, WireWriter& done) {
    const Call call = static_cast<Call>(in.kind());
    if (call == Call::Configure) return Configure(in), true;
    if (!game_) throw WireError("a call before the game was configured");
    BeforeQuestCode();
    Game& game = *game_;
    switch (call) {
    case Call::Start:
        game.Start(ReadTexts(in));
        if (transcript_) transcript_->CatchUp();
        return true;
    case Call::Close: return game.Close(), false;
    case Call::FollowLink: return game.FollowLink(in.Text()), true;
    case Call::EnterCommand: return game.EnterCommand(in.Text()), true;
    case Call::ReleaseKey: {
        // Each argument is read in a statement of its own, because C++ leaves the order in which
        // function arguments are evaluated open, while the wire's order is fixed.
        int key = in.Int();
        std::optional<FocusedElement> focused = ReadFocused(in);
        bool program = in.Bool();
        game.ReleaseKey(key, focused, program ? KeyOrigin::Program : KeyOrigin::Player);
        return true;
    }
    case Call::PressGesture: return game.PressGesture(ReadPoint(in)), true;
    case Call::MoveGesture: return game.MoveGesture(ReadPoint(in)), true;
    case Call::ReleaseGesture: return game.ReleaseGesture(ReadPoint(in)), true;
    case Call::Menu: {
        std::uint8_t action = in.U8();
        // Redo is the highest value let through, and the check comes before the cast. A menu
        // action added after Redo would be refused here until this bound is moved.
        if (action > static_cast<std::uint8_t>(MenuAction::Redo)) throw WireError("no such menu command");
        return game.Menu(static_cast<MenuAction>(action)), true;
    }
    case Call::Open: return game.Open(in.Text()), true;
    case Call::Tick: return game.Tick(), true;
    case Call::RunCode: return done.MaybeText(game.RunCode(in.Text())), true;
    case Call::Seed: return game.Seed(in.U32()), true;
    case Call::QueueReading: return game.QueueReading(ReadReading(in)), true;
    case Call::KnowOrigin: {
        // Read before the call for the same reason as the key above: the name comes first on the
        // wire, then the optional bytes.
        std::string file = in.Text();
        game.KnowOrigin(file, in.MaybeText());
        return true;
    }
    // The undo has finished by the time Rebuilt runs, so the length it reads is the one after the
    // step; the same holds for the three below.
    case Call::Undo: return Rebuilt(game.Undo(), done), true;
    case Call::Redo: return Rebuilt(game.Redo(), done), true;
    case Call::Reload: return Rebuilt(game.Reload(), done), true;
    case Call::Resume: return Rebuilt(game.Resume(ReadJournal(in)), done), true;
    default: return ServeQuery(call, in, done);
    }
}

// Reached only from Serve's default case, so game_ is set and BeforeQuestCode has run. A kind that
// neither switch knows ends in the WireError below.
bool GameServer::ServeQuery(Call call, WireReader& in, WireWriter& done) {
    Game& game = *game_;
    switch (call) {
    case Call::PlainText: {
        PlainPage page = PagePlainText(game.player(), in.Bool());
        done.Text(page.text);
        Write(done, page.links);
        return true;
    }
    case Call::Html: return done.Text(PageHtml(game.player())), true;
    case Call::Global: return done.Text(GlobalText(game.player(), in.Text())), true;
    case Call::Digest: return done.U32(game.PageDigestNow()), true;
    case Call::CanUndo: return done.Bool(game.CanUndo()), true;
    case Call::CanRedo: return done.Bool(game.CanRedo()), true;
    default: throw WireError("a call of no known kind");
    }
}

void GameServer::Rebuilt(const std::optional<std::string>& stopped, WireWriter& done) {
    // The stop line goes first, then the length as 32 bits: with 5 entries kept after an undo, the
    // Done carries the optional text and then 5.
    done.MaybeText(stopped).U32(static_cast<std::uint32_t>(game_->journal().kept()));
}

// The rebuilt flag is all that tells the two kinds of page apart on the wire; both carry the
// page's operations and the folder.
void GameServer::SendPage(PageDocument& page, const std::string& folder, bool rebuilt) {
    WireWriter notice = Notice(Up::PageChanges);
    Write(notice, PageChanges{page.takeOps(), folder, rebuilt});
    parent_.Notify(notice);
}

void GameServer::ShowPage(PageDocument& page, const std::string& folder) { SendPage(page, folder, false); }
void GameServer::ShowRebuiltPage(PageDocument& page, const std::string& folder) { SendPage(page, folder, true); }

void GameServer::ShowCommandLineHistory(const std::vector<std::string>& items) {
    WireWriter notice = Notice(Up::CommandLineHistory);
    Write(notice, items);
    parent_.Notify(notice);
}

// Sent with Ask where the other overrides here use Notify, because the game needs the focused
// element back before it can go on.
std::optional<FocusedElement> GameServer::FocusNewField() {
    return parent_.Ask(Notice(Up::FocusNewField), [](WireReader& in) { return ReadFocused(in); });
}

void GameServer::ShowNote(const std::string& line) { parent_.Notify(Notice(Up::Note).Text(line)); }

void GameServer::ActionTaken(const Action& action) {
    WireWriter notice = Notice(Up::ActionTaken);
    Write(notice, action);
    parent_.Notify(notice);
}

void GameServer::DialogAnswered(const std::string& answer) { parent_.Notify(Notice(Up::DialogAnswered).Text(answer)); }

void GameServer::Begun(const JournalStart& start, const Action& cause) {
    // The start is written before the cause, and a reader has to take them in that order.
    WireWriter notice = Notice(Up::JournalBegun);
    Write(notice, start);
    Write(notice, cause);
    parent_.Notify(notice);
}

void GameServer::Added(const JournalEntry& entry) {
    WireWriter notice = Notice(Up::JournalAdded);
    Write(notice, entry);
    parent_.Notify(notice);
}

void GameServer::Undone() { parent_.Notify(Notice(Up::JournalUndone)); }
void GameServer::Redone() { parent_.Notify(Notice(Up::JournalRedone)); }

void GameServer::OriginNoted(const std::string& file, const std::optional<std::string>& bytes) {
    parent_.Notify(Notice(Up::OriginNoted).Text(file).MaybeText(bytes));
}

void GameServer::Settled() { parent_.Notify(Notice(Up::Settled)); }

// The death signal is set before the server exists, so it covers every call served. Linux ties it
// to the thread that created this process, so that thread has to live as long as the game should.
// The server is a local, so its destructor, and with it the ending, runs before the caller gets
// the status.
int ServeGame(int fd, Confinement confine, Ending ending) {
    // A front end that dies takes its game with it, whatever the game is doing then.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    GameServer server{Channel(fd), std::move(confine), std::move(ending)};
    return server.Run();
}

}  // namespace korvel::process
