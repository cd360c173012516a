/*
 * Maps each parsed command to calls on the game and the shell, and keeps what must outlast one
 * command: the links last shown, the last clock reading and the failures. Actions go to game_,
 * while queued answers, the field's value, the timer's state and the command line's visibility are
 * held by shell_. Page contents go to standard output and complaints to standard error. A failed
 * expect is only counted and the run can go on, but a digest that differs sets stopped_, which the
 * caller has to ask for through Stopped(), as Run does not test it.
 */
#include "app/cli/CommandRunner.h"

#include <cstdio>

#include "app/cli/Terminal.h"
#include "app/game/JournalText.h"
#include "app/process/GameControl.h"
#include "base/Codec.h"
#include "base/VirtualKeys.h"
#include "runtime/PageField.h"
#include "runtime/Shell.h"
#include "runtime/ShowingErrors.h"

namespace korvel::cli {
namespace {

// Written by length, so a zero byte inside the text does not cut the line short.
void PrintLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

CommandRunner::CommandRunner(process::GameControl& game, CliShell& shell, bool interactive)
    : game_(game), shell_(shell), interactive_(interactive) {}

void CommandRunner::Run(const Command& command) {
    switch (command.op) {
    case Op::Click: return game_.FollowLink(command.text);
    case Op::LinkNumber: return ClickNumber(command);
    case Op::Continue: return game_.Menu(MenuAction::Continue);
    case Op::Enter: return game_.EnterCommand(command.text);
    case Op::Field: return Field(command.text);
    case Op::Key: return ReleaseKey(static_cast<int>(command.number), false);
    case Op::FieldKey: return ReleaseKey(static_cast<int>(command.number), true);
    case Op::Gesture: return Gesture(command.points);
    case Op::Tick: return Ticks(command.number);
    case Op::Seed: return game_.Seed(static_cast<std::uint32_t>(command.number));
    case Op::Menu: return game_.Menu(MenuAction::Menu);
    case Op::Restart: return game_.Menu(MenuAction::Restart);
    case Op::Open: return Open(command.text);
    case Op::Answer: return shell_.QueueAnswer(command.text);
    case Op::Lua: return RunLua(command.text);
    case Op::Get: return PrintLine(ToTerminal(game_.GlobalText(command.text)));
    case Op::Dump: return Dump();
    case Op::Text: return ShowText();
    case Op::Expect: return Check(command, true);
    case Op::ExpectNot: return Check(command, false);
    case Op::ExpectCommandLine: return CheckCommandLine(command);
    // clock_ is handed over with each clock line because a "+MS" reading counts from the one
    // before it.
    case Op::Clock: return game_.QueueReading(journal_text::ClockReading(command, clock_));
    case Op::Ran: return game_.QueueReading({Reading::Kind::Ran, "", command.number});
    case Op::Output: return game_.QueueReading({Reading::Kind::Output, command.text});
    case Op::Digest: return CheckDigest(command);
    case Op::File: return KnowOrigin(command.text);
    case Op::Undo: return Report(game_.Undo(), command);
    case Op::Redo: return Report(game_.Redo(), command);
    }
}

// korvel-cli plays on the files as they are, but a recording of the replay says what
// the journal said.
void CommandRunner::KnowOrigin(const std::string& text) {
    if (std::optional<journal_text::FileOrigin> origin = journal_text::ReadOrigin(text))
        game_.KnowOrigin(origin->file, origin->bytes);
}


// The page after the last action, against the one the game had when it was recorded.
void CommandRunner::CheckDigest(const Command& command) {
    const std::uint32_t page = game_.PageDigestNow();
    if (page == static_cast<std::uint32_t>(command.number)) return;
    // Makes ExpectFailed() true as well, without adding to expectFailures_.
    stopped_ = true;
    std::fprintf(stderr,
                 "line %d: the page is not the one the journal recorded (digest %08x, the journal's %08lx): "
                 "the replay went another way before this line, and stops here\n",
                 command.line, page, static_cast<unsigned long>(command.number));
}

void CommandRunner::Report(const std::optional<std::string>& stopped, const Command& command) {
    if (stopped) std::fprintf(stderr, "line %d: %s\n", command.line, ToTerminal(*stopped).c_str());
}

void CommandRunner::ClickNumber(const Command& command) {
    // Links are numbered from 1: with three shown, 3 picks shownLinks_[2], while 0 and 4 are
    // refused. The list dates from the last interactive ShowText and is empty until then. A wrong
    // number is reported but does not count as a failed check.
    if (command.number < 1 || command.number > static_cast<long>(shownLinks_.size())) {
        std::fprintf(stderr, "no link %ld on the page (line %d)\n", command.number, command.line);
        return;
    }
    game_.FollowLink(shownLinks_[command.number - 1]);
}

void CommandRunner::Open(const std::string& path) {
    if (path.empty()) return game_.Menu(MenuAction::Open);
    game_.Open(path);
}

// The field takes the text, then Enter is released in it.
void CommandRunner::Field(const std::string& text) {
    // Set first, as ReleaseKey reads the value back from the shell for a key released in the
    // field.
    shell_.SetPageFieldValue(text);
    ReleaseKey(vk::kReturn, true);
}

void CommandRunner::ReleaseKey(int virtualKey, bool inField) {
    std::optional<FocusedElement> focused;
    if (inField) focused = FocusedElement{kPageFieldClass, shell_.PageFieldValue()};
    game_.ReleaseKey(virtualKey, focused);
}

// Pressed at the first point, moved to each after it, released at the last.
void CommandRunner::Gesture(const std::vector<ScreenPoint>& points) {
    // points must hold at least one point, since front() and back() on an empty vector are
    // undefined. A single point gives a press and a release with no move between.
    game_.PressGesture(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) game_.MoveGesture(points[i]);
    game_.ReleaseGesture(points.back());
}

void CommandRunner::Ticks(long count) {
    // The timer is asked before each tick, as a tick may stop it: "tick 5" ends after three when
    // the third stops the timer, and does nothing when no timer runs.
    for (long i = 0; i < count && shell_.TimerRunning(); ++i) game_.Tick();
}

void CommandRunner::RunLua(const std::string& code) {
    if (std::optional<std::string> error = game_.RunCode(code))
        std::fprintf(stderr, "lua: %s\n", ToTerminal(*error).c_str());
}

void CommandRunner::Check(const Command& command, bool wanted) {
    // The page comes as UTF-8 while the expected text is in quest bytes, so the page is converted
    // before the search. An empty text is found on every page.
    std::string text = QuestCodec().fromUtf8(game_.PlainText(false).text);
    bool found = text.find(command.text) != std::string::npos;
    if (found == wanted) return;
    ++expectFailures_;
    std::fprintf(stderr, "line %d: %s failed: %s\n", command.line, command.name.c_str(),
                 ToTerminal(command.text).c_str());
}

void CommandRunner::CheckCommandLine(const Command& command) {
    if (shell_.CommandLineVisible() == (command.text == "visible")) return;
    ++expectFailures_;
    std::fprintf(stderr, "line %d: %s failed: the command line is %s\n", command.line,
                 command.name.c_str(), shell_.CommandLineVisible() ? "visible" : "hidden");
}

void CommandRunner::Dump() {
    const std::string html = game_.Html();
    std::fwrite(html.data(), 1, html.size(), stdout);
    // Keeps the end mark on a line of its own: a page ending in "</p>" gets a line break added,
    // one that ends in a line break does not, and an empty page prints the mark alone.
    if (!html.empty() && html.back() != '\n') std::fputc('\n', stdout);
    std::fputs("-- end --\n", stdout);
}

void CommandRunner::ShowText() {
    PlainPage page = game_.PlainText(interactive_);
    if (interactive_) shownLinks_ = page.links;
    std::string text = Utf8ToTerminal(page.text);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace korvel::cli
