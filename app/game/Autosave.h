#pragma once
// Keeps the running game's journal in the player's state folder, one file per quest,
// written as play goes on, so a crash, a power cut or a closed window loses at most the
// last few seconds. Opening a quest whose journal has moves offers to go on from where
// the player left off; a journal that cannot be replayed is kept aside under another
// name, never deleted, and the player is offered a new game.
#include <memory>
#include <optional>
#include <string>

#include "app/game/JournalObserver.h"
#include "app/game/JournalReader.h"
#include "base/FileName.h"
#include "base/ProgramTexts.h"

namespace korvel {

class Game;
class Recorder;
class Shell;

class Autosave final : public JournalObserver {
public:
    // folder: a system name ending in "/" (made when missing). ask: the window's own
    // dialogs, whose answers are the player's to the program, not the game's. newGame:
    // the first quest starts anew without asking (--new-game).
    Autosave(Game& game, std::string folder, Shell& ask, bool newGame);
    ~Autosave() override;

    // The file that keeps the journal of a quest (a host name, absolute).
    SystemPath FileFor(const std::string& quest) const;

    void Begun(const JournalStart& start, const Action& cause) override;
    void Added(const JournalEntry& entry) override;
    void Undone() override;
    void Redone() override;
    void OriginNoted(const std::string& file, const std::optional<std::string>& bytes) override;
    void Settled() override;

private:
    void Offer();
    void Resume(const ReadJournal& read);
    // The file moved aside: its new name's host name, or nothing when it stays.
    std::optional<std::string> KeepAside() const;
    // Writes the journal the game stands on from its start, and goes on from there.
    void Rewrite();
    void Record(const JournalStart& start);

    Game& game_;
    std::string folder_;
    Shell& ask_;
    bool newGame_;
    std::unique_ptr<Recorder> recorder_;
    std::optional<SystemPath> file_;
    std::optional<ReadJournal> offer_;  // a journal found for the quest just opened
};

}  // namespace korvel
