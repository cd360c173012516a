/*
 * Writes the journal out as script lines while the game runs. Each event from the observer's calls
 * is turned into lines that gather in lines_, and Flush sends them to the file in one piece. Ticks
 * are the exception: they are only counted, and their line is written when another line follows or
 * the recorder is destroyed. A null file_ means the recorder is off, and from then on Write and
 * Flush do nothing.
 */
#include "app/game/Recorder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstring>
#include <utility>

#include "app/game/JournalText.h"
#include "base/PathNames.h"
#include "base/PathParts.h"
#include "base/VirtualKeys.h"
#include "runtime/PageField.h"
#include "runtime/Shell.h"

namespace korvel {
namespace {

constexpr std::int64_t kSyncEveryMs = 2000;

std::string PointText(ScreenPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// A steady clock, so that setting the system's time neither delays a sync nor hastens it.
std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The quest as the journal names it: from the journal's folder when it lies under it.
std::string QuestName(const std::string& quest, const std::string& journal) {
    const std::string absolute = IsAbsoluteName(journal) ? journal : AbsoluteName(journal, CurrentDir());
    const std::string folder = FolderPart(absolute);
    // The quest's name has to be longer than the folder's, so what is left after the cut is never
    // empty.
    if (!folder.empty() && quest.size() > folder.size() && quest.compare(0, folder.size(), folder) == 0)
        return quest.substr(folder.size());
    return quest;
}

}  // namespace

Recorder::Recorder(const SystemPath& file, Shell& shell, const ProgramTexts& texts)
    : file_(std::fopen(file.c_str(), "wb")), shell_(&shell), name_(file.ToHost()), texts_(texts) {
    if (!file_) ReportFailure(errno);
    syncedMs_ = SteadyMs();
}

void Recorder::ReportFailure(int error) {
    shell_->ShowError(texts_.Format({ProgramText::CannotWriteRecording, {name_, std::string(std::strerror(error))}}));
}

// Ticks after the last action change the page too.
Recorder::~Recorder() {
    if (!file_) return;
    WriteTicks();
    Flush();
    // Flush closes the file and clears file_ when writing fails, so it has to be looked at again
    // before the sync and the close.
    if (!file_) return;
    Sync(true);
    std::fclose(file_);
}

void Recorder::Begun(const JournalStart& start, const Action& cause) {
    // begun_ is set by the first call, so a second journal in the same file gets no header.
    if (!std::exchange(begun_, true)) WriteHeader(start);
    Write("seed", std::to_string(start.seed));
    WriteReadings(start.startUp);
    // The action stands between the load's readings and its digest, the same order as for a step.
    // Start-up has no action line.
    if (cause.kind != ActionKind::Start) WriteAction(cause);
    WriteDigest(start.startUp);
    Flush();
}

void Recorder::WriteHeader(const JournalStart& start) {
    Write(std::string(journal_text::kHeader));
    if (!start.file.empty()) Write(std::string(journal_text::kQuest), QuestName(start.file, name_));
    Write(std::string(journal_text::kVersion), start.version);
}

void Recorder::Added(const JournalEntry& entry) {
    if (entry.action.kind == ActionKind::Tick) {
        // The readings go first, because writing them also writes the ticks counted so far. With 5
        // quiet ticks waiting, a tick that read the clock gives "tick 5", then the clock line, and
        // the count starts again from this entry's ticks.
        WriteReadings(entry);
        ticks_ += entry.ticks;
        return Flush();
    }
    WriteReadings(entry);
    WriteAction(entry.action);
    WriteDigest(entry);
    Flush();
}

void Recorder::Undone() {
    Write("undo");
    Flush();
}

void Recorder::OriginNoted(const std::string& file, const std::optional<std::string>& bytes) {
    Write("file", journal_text::OriginText({file, bytes}));
    Flush();
}

void Recorder::Redone() {
    Write("redo");
    Flush();
}

void Recorder::WriteReadings(const JournalEntry& entry) {
    for (const Reading& reading : entry.readings) {
        switch (reading.kind) {
        case Reading::Kind::Answer: Write("answer", reading.text); break;
        case Reading::Kind::Ran: Write("ran", std::to_string(reading.value)); break;
        case Reading::Kind::Output: Write("output", reading.text); break;
        case Reading::Kind::Clock:
            Write("clock", journal_text::ClockText(reading, clock_));
            // Kept across steps and journals, since the reader counts "+D" from the clock line
            // before it, whatever lies between them.
            clock_ = reading.value;
            break;
        }
    }
}

void Recorder::WriteAction(const Action& action) {
    switch (action.kind) {
    case ActionKind::Link: return action.text.empty() ? void() : Write("click", action.text);
    case ActionKind::Continue: return Write("continue");
    case ActionKind::Command: return Write("enter", action.text);
    case ActionKind::Key: return KeyReleased(action);
    case ActionKind::Gesture: return Gesture(action);
    case ActionKind::Menu: return Write("menu");
    case ActionKind::Restart: return Write("restart");
    case ActionKind::Open: return action.text.empty() ? void() : Write("open", action.text);
    // Counted in Added, which does not call this for ticks.
    case ActionKind::Tick: return;
    case ActionKind::Code: return Write("lua", action.text);
    case ActionKind::Seed: return Write("seed", action.text);
    case ActionKind::Start: return;
    }
}

void Recorder::WriteDigest(const JournalEntry& entry) {
    if (!entry.digest) return;
    char hex[16];
    // Padded to eight digits, so 0x1A2B is written as "00001a2b".
    std::snprintf(hex, sizeof hex, "%08" PRIx32, *entry.digest);
    Write("digest", hex);
}

void Recorder::KeyReleased(const Action& action) {
    if (action.key < 1 || action.key > 255) return;
    const bool inField = action.focused && action.focused->className == kPageFieldClass;
    if (inField && action.key == vk::kReturn) return Write("field", action.focused->value);
    // A key in the field is written by name alone; the field's value is only kept for Enter.
    Write(inField ? "fieldkey" : "key", VirtualKeyName(action.key));
}

void Recorder::Gesture(const Action& action) {
    std::string points;
    for (ScreenPoint p : action.stroke) points += (points.empty() ? "" : " ") + PointText(p);
    Write("gesture", points);
}

void Recorder::WriteTicks() {
    if (ticks_ == 0) return;
    Write("tick", std::to_string(std::exchange(ticks_, 0)));
}

void Recorder::Write(const std::string& command, const std::string& text) {
    if (!file_) return;
    // The waiting ticks came before this line, so they go out ahead of it. The tick line is
    // exempt, being the one WriteTicks is writing.
    if (command != "tick") WriteTicks();
    lines_ += journal_text::Line(command, text);
}

// A step's lines reach the file together, in one write.
void Recorder::Flush() {
    if (!file_ || lines_.empty()) return;
    // Emptied before the write, so lines that fail to reach the file are not kept for another try.
    const std::string lines = std::exchange(lines_, std::string());
    if (std::fwrite(lines.data(), 1, lines.size(), file_) == lines.size() && std::fflush(file_) == 0) {
        Sync(false);
        return;
    }
    // Saved first, because fclose may change errno. The recorder is already off when the error box
    // opens, and with file_ null no later step reports the failure again.
    const int error = errno;
    std::fclose(file_);
    file_ = nullptr;
    ReportFailure(error);
}

// A power cut loses at most the last few seconds of play.
void Recorder::Sync(bool now) {
    const std::int64_t ms = SteadyMs();
    // No timer drives this; it is checked after a flush that wrote something. Synced at 10000, a
    // flush at 11500 returns here and one at 12000 syncs.
    if (!now && ms - syncedMs_ < kSyncEveryMs) return;
    syncedMs_ = ms;
    ::fsync(::fileno(file_));
}

}  // namespace korvel
