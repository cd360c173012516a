#pragma once
// Records what the player does as a korvel-cli script, one command line per action,
// written and flushed as the action is recorded: a session can be played again with
// `korvel-cli QUEST RECORDING` (the quest the window started with).
//
// The window records each action once it has been handled, so that answers given
// to the dialogs it opened (Answer) come before it, where korvel-cli wants them
// queued. Texts are bytes in the quests' code page, as korvel-cli reads its scripts;
// a line break inside a text becomes a blank, since a command ends at the line's end.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/FileName.h"
#include "base/ProgramTexts.h"
#include "input/Gestures.h"
#include "input/KeyRelease.h"

namespace korvel {

class Shell;

class Recorder {
public:
    // Off: records nothing.
    Recorder() = default;
    // Records into file, which it replaces. A file that cannot be written is reported
    // once through the shell's error box and the recorder stays off; so does one
    // whose writing fails later; the box speaks in texts' words.
    Recorder(const SystemPath& file, Shell& shell, const ProgramTexts& texts);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool on() const { return file_ != nullptr; }

    // A followed link, its target raw as the page reported it (`click`). An empty
    // target, which names nothing to follow, is not recorded.
    void Click(const std::string& url);
    // Enter in the command line with text typed (`enter`).
    void Enter(const std::string& text);
    // A key released, with the focus as AppKeyUp got it: Enter in the page's input
    // field is its submission (`field VALUE`), another key there `fieldkey`, any key
    // elsewhere `key`. Not for the Tab that a submission posts (FocusPageField):
    // korvel-cli's field releases that Tab itself. Codes outside 1-255 are no keys.
    void KeyReleased(int virtualKey, const std::optional<FocusedElement>& focused);
    // A right-button stroke, written at the release (`gesture`): the press point, then
    // each point the cursor moved to while the button was down. A release without a
    // press is a click at the release point.
    void GesturePress(ScreenPoint cursor);
    void GestureMove(ScreenPoint cursor);
    void GestureRelease(ScreenPoint cursor);
    // The menu commands and the intro page's way back (`menu`, `restart`, `continue`).
    void Menu();
    void Restart();
    void Continue();
    // A file loaded from the open dialog (`open PATH`).
    void Open(const std::string& path);
    // What a dialog returned (`answer`): an input box's text, the open dialog's file
    // (empty when cancelled), "yes" or "no" for a question.
    void Answer(const std::string& text);

private:
    void Write(const std::string& command, const std::string& text = "");
    void ReportFailure(int error);

    std::FILE* file_ = nullptr;
    Shell* shell_ = nullptr;
    std::string name_;  // the file's host name, for the error box
    ProgramTexts texts_;
    std::vector<ScreenPoint> stroke_;  // press point and moves while the button is down
};

}  // namespace korvel
