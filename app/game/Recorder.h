#pragma once
// Records what the player does as a korvel-cli script, one command line per action,
// written and flushed as the action is recorded: a session can be played again with
// `korvel-cli QUEST RECORDING` (the quest the game started with), and playing it there
// with --record writes the same recording again.
//
// The game tells an action once it has been handled, so that answers given to the
// dialogs it opened come before it, where korvel-cli wants them queued. Ticks are
// counted and written as one `tick N` before what comes after them. Texts are bytes in
// the quests' code page, as korvel-cli reads its scripts; a text with a line break in it
// is written as the command with "%" and the text with %XX escapes (click% a%0D%0Ab), since
// a command ends at the line's end.
#include <cstdio>
#include <string>

#include "app/game/GameObserver.h"
#include "base/FileName.h"
#include "base/ProgramTexts.h"

namespace korvel {

class Shell;

class Recorder final : public GameObserver {
public:
    // Records into file, which it replaces. A file that cannot be written is reported
    // once through the shell's error box and the recorder stays off; so does one
    // whose writing fails later; the box speaks in texts' words.
    Recorder(const SystemPath& file, Shell& shell, const ProgramTexts& texts);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool on() const { return file_ != nullptr; }

    // Keys have codes from 1 to 255 (korvel-cli names nothing else): Enter in the page's
    // input field is its submission (`field VALUE`), another key there `fieldkey`, any
    // key elsewhere `key`. An empty link target, which names nothing, is not written.
    void ActionTaken(const Action& action) override;
    // `answer`: an input box's text, the open dialog's file (empty when cancelled),
    // "yes" or "no" for a question.
    void DialogAnswered(const std::string& answer) override;

private:
    void KeyReleased(const Action& action);
    void Gesture(const Action& action);
    // The ticks counted since the last line, as one line.
    void WriteTicks();
    void Write(const std::string& command, const std::string& text = "");
    void ReportFailure(int error);

    std::FILE* file_ = nullptr;
    Shell* shell_ = nullptr;
    std::string name_;  // the file's host name, for the error box
    ProgramTexts texts_;
    long ticks_ = 0;
};

}  // namespace korvel
