// Hot reload (--watch, the menu's entry): the quest's watch follows the game's folder,
// and once the author's changes have settled the game reloads the quest and replays
// what was played; the line it gives shows under the page.
#include <QAction>
#include <QVBoxLayout>

#include "app/gui/QuestWatcher.h"
#include "app/gui/ReloadLine.h"
#include "app/gui/TForm1.h"
#include "runtime/GameFolder.h"
#include "runtime/Player.h"

namespace korvel {

void TForm1::SetWatching(bool on) {
    if (on == watching()) return;
    if (on) {
        watcher_ = std::make_unique<QuestWatcher>([this] { return gameEvents_ > 0; }, [this] { QuestChanged(); });
        watcher_->Follow(player_->folder().name());
    } else {
        // It may be the watcher whose call is running (a key in a reload's main.process).
        watcher_->Follow("");
        watcher_.release()->deleteLater();
    }
    N8->setChecked(on);
}

void TForm1::Play(const std::function<void()>& event) {
    if (gameEvents_++ == 0 && watcher_) watcher_->GameEventBegins();
    event();
    if (--gameEvents_ == 0 && watcher_) watcher_->GameEventEnds();
}

void TForm1::QuestChanged() {
    std::optional<std::string> line;
    Play([&] { line = game_->Reload(); });
    ShowPage(player_->page(), player_->PageFolder());
    ShowReloadLine(line);
}

// Below the page, above the command line.
void TForm1::ShowReloadLine(const std::optional<std::string>& line) {
    if (!reloadLine_ && !line) return;
    if (!reloadLine_) {
        reloadLine_ = new ReloadLine(centralWidget());
        static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(1, reloadLine_);
        game_->AddObserver(*reloadLine_);
    }
    reloadLine_->Show(line);
}

}  // namespace korvel
