#include "app/game/Transcript.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "base/AtomicFile.h"
#include "base/Codec.h"
#include "base/ProgramTexts.h"
#include "base/VirtualKeys.h"
#include "input/Gestures.h"
#include "page/PageDocument.h"
#include "page/PlainText.h"
#include "runtime/MenuPage.h"
#include "runtime/PageField.h"
#include "runtime/Player.h"
#include "runtime/Shell.h"

namespace korvel {
namespace {

const std::size_t kNoPage = std::numeric_limits<std::size_t>::max();
// A page this long that grows is read from where it grew: its whole text costs time in
// proportion to it at every action (a fifth of a second at 5 MB), and what quests add
// to a long page (text, line breaks, links) reads the same on its own.
const std::size_t kLongPage = 64 * 1024;

// A heading is one line, whatever the player typed.
std::string OneLine(const std::string& questBytes) {
    std::string utf8 = QuestCodec().toUtf8(questBytes);
    std::replace_if(utf8.begin(), utf8.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return utf8;
}

// The stroke's letters, as the gesture hook got them.
std::string StrokeLetters(const std::vector<ScreenPoint>& stroke) {
    GestureTracker tracker;
    if (stroke.empty()) return {};
    tracker.GestureStart(stroke.front());
    for (std::size_t i = 1; i < stroke.size(); ++i) tracker.GestureMove(stroke[i]);
    return tracker.TakeTrail();
}

bool Submits(const Action& action) {
    return action.kind == ActionKind::Key && action.key == vk::kReturn && action.focused &&
           action.focused->className == kPageFieldClass;
}

// Keys and strokes are often made on the way to something else: typing, a stray click.
bool Incidental(const Action& action) {
    return action.kind == ActionKind::Gesture || (action.kind == ActionKind::Key && !Submits(action));
}

// What `now` adds to `before` when it goes on from it. The last line of `before`
// may have been unfinished: what continues it starts a line of its own here.
bool GoesOn(const std::string& before, const std::string& now, std::string& added) {
    const std::size_t kept = before.empty() || before.back() != '\n' ? before.size() : before.size() - 1;
    if (kept == 0 || now.compare(0, kept, before, 0, kept) != 0) return false;
    std::size_t from = kept;
    if (from < now.size() && now[from] == '\n') ++from;
    while (from < now.size() && now[from] == ' ') ++from;
    added = now.substr(from);
    return true;
}

// The page's empty lines are space on the screen; here a run of them is one, and
// none begins or ends an entry's text.
std::string WithoutSpareLines(const std::string& text) {
    std::string out;
    bool blank = false;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        if (end == from) {
            blank = !out.empty();
        } else {
            if (blank) out += '\n';
            blank = false;
            out.append(text, from, end - from).append("\n");
        }
        from = end + 1;
    }
    return out;
}

}  // namespace

Transcript::Transcript(const Player& player, Shell& shell)
    : player_(player), shell_(shell), shownDocument_(kNoPage) {}

Transcript::~Transcript() {
    if (file_) std::fclose(file_);
}

void Transcript::AppendTo(const SystemPath& file) {
    if (file_) std::fclose(file_);
    fileName_ = file;
    file_ = std::fopen(file.c_str(), "ab");
    if (!file_) return ReportFailure(file, std::strerror(errno));
    // A session added to an earlier one's file starts after a blank line.
    std::fseek(file_, 0, SEEK_END);
    Write((std::ftell(file_) > 0 ? "\n" : "") + text_);
}

void Transcript::CatchUp() {
    std::string added;
    if (TakeNewText(added)) Add(added);
}

bool Transcript::SaveTo(const SystemPath& file) const {
    try {
        ReplaceFile(file, text_);
        return true;
    } catch (const FileWriteError& failure) {
        ReportFailure(file, failure.reason());
        return false;
    }
}

// An action with no line of its own (a tick, the seed) only brings its text.
void Transcript::ActionTaken(const Action& action) {
    const std::string heading = Heading(action);
    if (heading.empty()) return CatchUp();
    if (action.kind == ActionKind::Menu) behindMenu_ = shown_;
    std::string added;
    TakeNewText(added);
    // The intro page over the game is the program's own, the same each time.
    if (action.kind == ActionKind::Menu && player_.menu().shown()) added.clear();
    if (!player_.menu().shown()) behindMenu_.clear();
    if (added.empty() && Incidental(action)) return;
    Add((text_.empty() ? "" : "\n") + heading + "\n" + added);
}

bool Transcript::TakeNewText(std::string& added) {
    const PageDocument& page = player_.page();
    const std::string_view stream = page.stream();
    if (page.documentNumber() == shownDocument_ && stream.size() == shownLength_) return false;
    const bool longAndGrown = page.documentNumber() == shownDocument_ && stream.size() > shownLength_ &&
                              stream.size() > kLongPage;
    if (longAndGrown) {
        added = RenderPlainText(stream.substr(shownLength_), false).text;
        shown_ += added;
    } else {
        std::string now = RenderPlainText(page, false).text;
        if (!GoesOn(behindMenu_, now, added) && !GoesOn(shown_, now, added)) added = now;
        shown_ = std::move(now);
    }
    shownDocument_ = page.documentNumber();
    shownLength_ = stream.size();
    added = WithoutSpareLines(added);
    return !added.empty();
}

std::string Transcript::Heading(const Action& action) const {
    switch (action.kind) {
    case ActionKind::Link:
        return "> " + (action.label.empty() ? "[link " + OneLine(action.text) + "]" : OneLine(action.label));
    case ActionKind::Continue: return "> " + (action.label.empty() ? "[continue]" : OneLine(action.label));
    case ActionKind::Command: return "> " + OneLine(action.text);
    case ActionKind::Key:
        if (Submits(action)) return "> " + OneLine(action.focused->value);
        return "> [key " + VirtualKeyName(action.key) + "]";
    case ActionKind::Gesture: {
        const std::string letters = StrokeLetters(action.stroke);
        return "> [gesture" + (letters.empty() ? "" : " " + letters) + "]";
    }
    case ActionKind::Menu: return "> [menu]";
    case ActionKind::Restart: return "> [restart]";
    case ActionKind::Open: return "> [open " + OneLine(action.text) + "]";
    case ActionKind::Code: return "> [lua " + OneLine(action.text) + "]";
    default: return {};
    }
}

void Transcript::Add(const std::string& utf8) {
    text_ += utf8;
    Write(utf8);
}

void Transcript::Write(const std::string& utf8) {
    if (!file_ || utf8.empty()) return;
    if (std::fwrite(utf8.data(), 1, utf8.size(), file_) == utf8.size() && std::fflush(file_) == 0) return;
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    ReportFailure(fileName_, std::strerror(error));
}

void Transcript::ReportFailure(const SystemPath& file, const std::string& reason) const {
    shell_.ShowError(player_.texts().Format({ProgramText::CannotSaveTranscript, {file.ToHost(), reason}}));
}

}  // namespace korvel
