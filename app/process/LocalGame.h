/*
 * Puts a Game behind the GameControl interface by plain forwarding, so a front end can drive it
 * with the same code it uses for a game in a child process. The text, HTML and global queries go
 * through free functions that take a Player, which lets GameServer answer them with the same code.
 */
#pragma once
// A game in the front end's own process: each call goes straight to the Game.
#include "app/process/GameControl.h"

namespace korvel::process {

// Calls run on the caller's thread and return when the Game does; what the Game throws reaches the
// caller unchanged.
class LocalGame final : public GameControl {
public:
    // Only a reference is kept, so the Game must outlive this object, and destroying this object
    // neither closes nor frees it.
    explicit LocalGame(Game& game) : game_(game) {}

    void AddObserver(GameObserver& observer) override { game_.AddObserver(observer); }
    void RemoveObserver(GameObserver& observer) override { game_.RemoveObserver(observer); }
    void AddJournalObserver(JournalObserver& observer) override { game_.AddJournalObserver(observer); }
    void RemoveJournalObserver(JournalObserver& observer) override { game_.RemoveJournalObserver(observer); }

    void Start(const std::vector<std::string>& args) override { game_.Start(args); }
    void Close() override { game_.Close(); }
    void FollowLink(const std::string& href) override { game_.FollowLink(href); }
    void EnterCommand(const std::string& typed) override { game_.EnterCommand(typed); }
    // The default origin is declared in GameControl only. Default arguments follow the static
    // type, so a call made through a LocalGame has to name the origin, while one through
    // GameControl may leave it out.
    void ReleaseKey(int virtualKey, const std::optional<FocusedElement>& focused, KeyOrigin origin) override {
        game_.ReleaseKey(virtualKey, focused, origin);
    }
    void PressGesture(ScreenPoint cursor) override { game_.PressGesture(cursor); }
    void MoveGesture(ScreenPoint cursor) override { game_.MoveGesture(cursor); }
    void ReleaseGesture(ScreenPoint cursor) override { game_.ReleaseGesture(cursor); }
    void Menu(MenuAction action) override { game_.Menu(action); }
    void Open(const std::string& file) override { game_.Open(file); }
    void Tick() override { game_.Tick(); }
    std::optional<std::string> RunCode(const std::string& code) override { return game_.RunCode(code); }
    void Seed(std::uint32_t seed) override { game_.Seed(seed); }
    void QueueReading(const Reading& reading) override { game_.QueueReading(reading); }
    void KnowOrigin(const std::string& file, const std::optional<std::string>& bytes) override {
        game_.KnowOrigin(file, bytes);
    }
    bool CanUndo() override { return game_.CanUndo(); }
    bool CanRedo() override { return game_.CanRedo(); }
    std::optional<std::string> Undo() override { return game_.Undo(); }
    std::optional<std::string> Redo() override { return game_.Redo(); }
    std::optional<std::string> Reload() override { return game_.Reload(); }
    std::optional<std::string> Resume(const Journal& journal) override { return game_.Resume(journal); }

    // These three are defined in the .cpp, which includes the page and player headers they need.
    PlainPage PlainText(bool interactive) override;
    std::string Html() override;
    std::string GlobalText(const std::string& name) override;
    std::uint32_t PageDigestNow() override { return game_.PageDigestNow(); }

private:
    Game& game_;
};

// The same queries on a Player, for the game's process to answer with.
PlainPage PagePlainText(const Player& player, bool interactive);
std::string PageHtml(const Player& player);
std::string GlobalText(const Player& player, const std::string& name);

}  // namespace korvel::process
