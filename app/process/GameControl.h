#pragma once
// What a front end drives a game through, whether the game runs in the front end's
// own process (LocalGame) or in a child process of its own (GameClient): the game's
// entry points, and the queries a front end makes of the page and the script.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "page/PlainText.h"

namespace korvel {
class GameObserver;
class Journal;
class JournalObserver;
}

namespace korvel::process {

class GameControl {
public:
    virtual ~GameControl() = default;

    virtual void AddObserver(GameObserver& observer) = 0;
    virtual void RemoveObserver(GameObserver& observer) = 0;
    virtual void AddJournalObserver(JournalObserver& observer) = 0;
    virtual void RemoveJournalObserver(JournalObserver& observer) = 0;

    virtual void Start(const std::vector<std::string>& args) = 0;
    virtual void Close() = 0;
    virtual void FollowLink(const std::string& href) = 0;
    virtual void EnterCommand(const std::string& typed) = 0;
    virtual void ReleaseKey(int virtualKey, const std::optional<FocusedElement>& focused,
                            KeyOrigin origin = KeyOrigin::Player) = 0;
    virtual void PressGesture(ScreenPoint cursor) = 0;
    virtual void MoveGesture(ScreenPoint cursor) = 0;
    virtual void ReleaseGesture(ScreenPoint cursor) = 0;
    virtual void Menu(MenuAction action) = 0;
    virtual void Open(const std::string& file) = 0;
    virtual void Tick() = 0;
    virtual std::optional<std::string> RunCode(const std::string& code) = 0;
    virtual void Seed(std::uint32_t seed) = 0;
    virtual void QueueReading(const Reading& reading) = 0;
    virtual void KnowOrigin(const std::string& file, const std::optional<std::string>& bytes) = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
    virtual std::optional<std::string> Undo() = 0;
    virtual std::optional<std::string> Redo() = 0;
    virtual std::optional<std::string> Reload() = 0;
    virtual std::optional<std::string> Resume(const Journal& journal) = 0;

    // The page as plain text (page/PlainText), its HTML, a global's value as text, the
    // page's digest as the journal writes it.
    virtual PlainPage PlainText(bool interactive) = 0;
    virtual std::string Html() = 0;
    virtual std::string GlobalText(const std::string& name) = 0;
    virtual std::uint32_t PageDigestNow() = 0;
};

}  // namespace korvel::process
