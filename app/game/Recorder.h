#pragma once
// Writes the game's journal as a korvel-cli script, one line per action and per thing
// the action read, written and flushed as the game records it (and synced every few
// seconds and at the end): `korvel-cli QUEST FILE` plays it again, and playing it there
// with --record writes the same file again.
//
// The first lines name the quest (relative to the file's folder where it lies there),
// the program's version and the seed. Before each action come what it read (dialog
// answers, clock readings, program results), after it the page's digest. Ticks that
// read nothing are counted and written as one `tick N`. Texts are bytes in the quests'
// code page, as korvel-cli reads its scripts; a text with a line break in it is written
// as the command with "%" and the text with %XX escapes (click% a%0D%0Ab), since a
// command ends at the line's end.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/game/JournalObserver.h"
#include "base/FileName.h"
#include "base/ProgramTexts.h"

namespace korvel {

class Shell;

class Recorder final : public JournalObserver {
public:
    // Records into file, which it replaces. A file that cannot be written is reported
    // once through the shell's error box and the recorder stays off; so does one
    // whose writing fails later; the box speaks in texts' words.
    Recorder(const SystemPath& file, Shell& shell, const ProgramTexts& texts);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool on() const { return file_ != nullptr; }

    // The first journal writes the header; a later one (the player opened another file
    // or restarted) its seed, what its load read and the action that loaded it.
    void Begun(const JournalStart& start, const Action& cause) override;
    // Keys have codes from 1 to 255 (korvel-cli names nothing else): Enter in the page's
    // input field is its submission (`field VALUE`), another key there `fieldkey`, any
    // key elsewhere `key`. An empty link target, which names nothing, is not written.
    void Added(const JournalEntry& entry) override;
    void Undone() override;
    void Redone() override;
    // `file -NAME` for a file that was not there, `file% +NAME%0ABYTES` for one that was.
    void OriginNoted(const std::string& file, const std::optional<std::string>& bytes) override;

private:
    void WriteHeader(const JournalStart& start);
    void WriteReadings(const JournalEntry& entry);
    void WriteAction(const Action& action);
    void WriteDigest(const JournalEntry& entry);
    void KeyReleased(const Action& action);
    void Gesture(const Action& action);
    // The ticks counted since the last line, as one line.
    void WriteTicks();
    void Write(const std::string& command, const std::string& text = "");
    void Flush();
    void Sync(bool now);
    void ReportFailure(int error);

    std::FILE* file_ = nullptr;
    Shell* shell_ = nullptr;
    std::string name_;  // the file's host name, for the error box and the quest's name
    ProgramTexts texts_;
    long ticks_ = 0;
    std::string lines_;  // the lines of the step being written
    bool begun_ = false;
    std::optional<std::int64_t> clock_;  // the last clock reading written
    std::int64_t syncedMs_ = 0;
};

}  // namespace korvel
