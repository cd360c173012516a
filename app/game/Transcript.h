#pragma once
// The game's text for reading, action by action: a line saying what the player did,
// then the text of the page that came of it, in UTF-8. What a replay needs is the
// recorder's (Recorder.h); this is what the player read.
//
//   > Into the hall            a link, by its text as the page showed it
//   > look                     a command as typed, the page field's value as submitted
//   > [key F1]                 a key (base/VirtualKeys names), a stroke's letters as
//   > [gesture RL]             [gesture RL], [menu], [restart], [open FILE], korvel-cli's
//                              [lua CODE]; any other action has no line of its own
// After the line comes the page's text as plain text (page/PlainText.h): only what
// was added when the page grew from what was written before, else the whole page. A
// key or a stroke that changed no text is left out, since typing and stray clicks
// would bury the story; so are ticks and the seed, but the text a tick added is
// written as it comes, where it came, so that a page cleared after it loses nothing of
// it. The menu's intro page is not written, and coming back to the game page writes
// only what it gained meanwhile.
//
// The whole text is kept in memory (SaveTo); with a file it is also added to the end
// of that file and flushed as it grows. Bytes in the quests' code page become UTF-8
// here.
#include <cstdio>
#include <string>

#include "app/game/GameObserver.h"
#include "base/FileName.h"

namespace korvel {

class Player;
class Shell;

class Transcript final : public GameObserver {
public:
    // Reads the page of player's game; reports failures through shell's error box in
    // the player's words.
    Transcript(const Player& player, Shell& shell);
    ~Transcript() override;
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Adds everything from now on, and what is held so far, to the end of file. A file
    // that cannot be written is reported once and the transcript goes on in memory;
    // so does one whose writing fails later.
    void AppendTo(const SystemPath& file);
    // Writes the page's text that is not written yet, with no line of its own: the
    // first page, once the game has started.
    void CatchUp();
    // Replaces file with the whole transcript so far; false (and the error box) when it
    // cannot be written.
    bool SaveTo(const SystemPath& file) const;

    const std::string& text() const { return text_; }

    void ActionTaken(const Action& action) override;
    // What the quest made of an answer is on its page.
    void DialogAnswered(const std::string&) override {}

private:
    // The page's text since what was written last; false when the page is unchanged.
    bool TakeNewText(std::string& added);
    // "> " and what the action was, in UTF-8; empty for an action a reader skips.
    std::string Heading(const Action& action) const;
    // Into the transcript, and into its file when it has one.
    void Add(const std::string& utf8);
    void Write(const std::string& utf8);
    void ReportFailure(const SystemPath& file, const std::string& reason) const;

    const Player& player_;
    Shell& shell_;
    std::string text_;
    std::FILE* file_ = nullptr;
    SystemPath fileName_;
    // The page's text as last written, and which page it was: its document and length.
    std::string shown_;
    std::size_t shownDocument_ = 0;
    std::size_t shownLength_ = 0;
    // The game page's text while the menu is shown over it.
    std::string behindMenu_;
};

}  // namespace korvel
