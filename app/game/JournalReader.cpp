/*
 * Turns the lines of a journal script into a Journal by feeding them one at a time to a Builder,
 * which keeps the state between lines. Reading lines pile up in a pending entry until an action
 * line takes them and is added as a step; a digest line then marks the step before it. The journal
 * itself begins late, at the first digest, step, undo or redo, or at the end of the lines, so that
 * its seed and version can be gathered first. A faulty line ends the work with only a problem to
 * return.
 */
#include "app/game/JournalReader.h"

#include <cstdint>
#include <map>

#include "app/game/JournalText.h"
#include "app/game/ScriptLine.h"
#include "base/VirtualKeys.h"
#include "runtime/PageField.h"

namespace korvel {
namespace {

// Builds the journal line by line: readings wait for the action they come before.
class Builder {
public:
    explicit Builder(ReadJournal& out) : out_(out) {}

    void Header(const std::string& line) {
        if (auto quest = journal_text::HeaderValue(line, journal_text::kQuest)) out_.quest = *quest;
        if (auto version = journal_text::HeaderValue(line, journal_text::kVersion)) start_.version = *version;
    }

    void Take(const Command& command) {
        switch (command.op) {
        case Op::Seed: return Seed(command);
        case Op::Answer: return Read({Reading::Kind::Answer, command.text});
        case Op::Clock: return Read(journal_text::ClockReading(command, clock_));
        case Op::Ran: return Read({Reading::Kind::Ran, "", command.number});
        case Op::Output: return Read({Reading::Kind::Output, command.text});
        case Op::Digest: return Digest(command);
        case Op::Open:
        case Op::Restart: return Restart();
        case Op::File: return Origin(command.text);
        // A cursor move may come before any step, so the journal has to begin first.
        case Op::Undo: Begin(); out_.journal.Undo(); return;
        case Op::Redo: Begin(); out_.journal.Redo(); return;
        default: break;
        }
        // Lines that only check or show the page give no action and drop out here, leaving the
        // pending readings for the next step.
        if (std::optional<Action> action = ActionOf(command)) Step(*action, command);
    }

    void Finish(const std::string& file) {
        Begin();
        out_.journal.start().file = file;
        for (const auto& [name, bytes] : origins_) out_.journal.NoteOrigin(name, bytes);
    }

private:
    void Read(const Reading& reading) { pending_.readings.push_back(reading); }

    // Kept until the journal begins, which forgets what came before it.
    void Origin(const std::string& text) {
        // emplace keeps the first origin noted for a name, so a later line for the same file does
        // not replace it.
        if (std::optional<journal_text::FileOrigin> origin = journal_text::ReadOrigin(text))
            origins_.emplace(origin->file, origin->bytes);
    }

    // Another quest opened, or the same again: the journal begins anew there, with the
    // seed and readings just before it.
    void Restart() {
        JournalStart next;
        next.version = start_.version;
        next.seed = lastSeed_;  // the recorder gives each journal its seed first
        next.startUp.readings = std::move(pending_.readings);
        pending_ = {};
        start_ = std::move(next);
        origins_.clear();
        begun_ = false;
        last_ = false;
    }

    // The first seed, before any action, is the journal's own.
    void Seed(const Command& command) {
        // Remembered even once the journal has begun, when the seed line is also a step: an open
        // or restart line that follows takes it as the new journal's seed.
        lastSeed_ = static_cast<std::uint32_t>(command.number);
        if (!begun_) {
            start_.seed = static_cast<std::uint32_t>(command.number);
            seeded_ = true;
            return;
        }
        Step({ActionKind::Seed, std::to_string(command.number)}, command);
    }

    void Digest(const Command& command) {
        const auto digest = static_cast<std::uint32_t>(command.number);
        // Before the journal begins, a digest belongs to the page the load made. Setting it ahead
        // of Begin tells Begin that the start-up is complete.
        if (!begun_) {
            start_.startUp.readings = std::move(pending_.readings);
            pending_ = {};
            start_.startUp.digest = digest;
            Begin();
            return;
        }
        // A digest with no step since the journal began, such as a second one right after the
        // start-up's, has nothing to mark and is dropped.
        if (last_) out_.journal.SetLastDigest(digest);
    }

    void Step(const Action& action, const Command& command) {
        // Has to run before the entry is filled: Begin may clear pending_, and an action set
        // earlier would be lost with it.
        Begin();
        pending_.action = action;
        if (action.kind == ActionKind::Tick) pending_.ticks = command.number;
        out_.journal.Add(std::move(pending_));
        // Back to the defaults, so that after "tick 5" the next entry counts one tick again.
        pending_ = {};
        last_ = true;
    }

    void Begin() {
        // Runs once for each journal; only Restart, by clearing begun_, lets it run again.
        if (begun_) return;
        begun_ = true;
        if (!start_.startUp.digest) {
            start_.startUp.readings = std::move(pending_.readings);
            pending_ = {};
        }
        out_.journal.Begin(start_);
    }

    static std::optional<Action> ActionOf(const Command& command) {
        Action action;
        switch (command.op) {
        case Op::Click: return Action{ActionKind::Link, command.text};
        case Op::Continue: return Action{ActionKind::Continue};
        case Op::Enter: return Action{ActionKind::Command, command.text};
        case Op::Menu: return Action{ActionKind::Menu};
        case Op::Restart: return Action{ActionKind::Restart};
        case Op::Open: return Action{ActionKind::Open, command.text};
        case Op::Lua: return Action{ActionKind::Code, command.text};
        case Op::Tick: return Action{ActionKind::Tick};
        case Op::Key:
        case Op::FieldKey:
            action.kind = ActionKind::Key;
            action.key = static_cast<int>(command.number);
            if (command.op == Op::FieldKey) action.focused = FocusedElement{kPageFieldClass, ""};
            return action;
        // The recorder writes Enter in the page's input field as a field line with the field's
        // value, so the key is put back here.
        case Op::Field:
            action.kind = ActionKind::Key;
            action.key = vk::kReturn;
            action.focused = FocusedElement{kPageFieldClass, command.text};
            return action;
        case Op::Gesture:
            action.kind = ActionKind::Gesture;
            action.stroke = command.points;
            return action;
        default: return std::nullopt;  // checks and views of the page
        }
    }

    ReadJournal& out_;
    JournalStart start_;
    JournalEntry pending_;
    // The last clock reading, which "+D" counts from. It carries over a restart, as the recorder's
    // own does.
    std::optional<std::int64_t> clock_;
    std::map<std::string, std::optional<std::string>> origins_;
    bool begun_ = false;
    bool seeded_ = false;
    std::uint32_t lastSeed_ = 0;
    bool last_ = false;
};

}  // namespace

ReadJournal ReadJournalLines(const std::vector<std::string>& lines, const std::string& file) {
    ReadJournal out;
    Builder builder(out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With interactive off, a bare number is an unknown command and not a link's number.
        ParsedLine parsed = ParseScriptLine(lines[i], static_cast<int>(i) + 1, false);
        if (parsed.kind == ParsedLine::Kind::Error) {
            // A fresh result, so that the steps read before the faulty line do not reach the
            // caller.
            ReadJournal failed;
            failed.problem = ProgramMessage{ProgramText::JournalLineFaulty, {std::to_string(i + 1), parsed.error}};
            return failed;
        }
        if (parsed.kind == ParsedLine::Kind::Skip) builder.Header(lines[i]);
        else builder.Take(parsed.command);
    }
    builder.Finish(file);
    return out;
}

}  // namespace korvel
