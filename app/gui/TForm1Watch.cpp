// Hot reload (--watch, the menu's entry): the quest's watch follows the game's folder,
// and once the author's changes have settled the game reloads the quest and replays
// what was played; the line it gives shows under the page.
#include <QAction>
#include <QVBoxLayout>

#include "app/gui/QuestWatcher.h"
#include "app/gui/NoteLine.h"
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
    N10->setChecked(on);
}

void TForm1::Play(const std::function<void()>& event) {
    if (gameEvents_++ == 0 && watcher_) watcher_->GameEventBegins();
    event();
    if (--gameEvents_ > 0) return;
    if (watcher_) watcher_->GameEventEnds();
    ShowSandboxMark();
}

void TForm1::QuestChanged() {
    std::optional<std::string> line;
    Play([&] { line = game_->Reload(); });
    ShowPage(player_->page(), player_->PageFolder());
    ShowNoteLine(line);
}

// Below the page, above the command line.
void TForm1::ShowNoteLine(const std::optional<std::string>& line) {
    if (!noteLine_ && !line) return;
    if (!noteLine_) {
        noteLine_ = new NoteLine(centralWidget());
        static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(1, noteLine_);
        game_->AddObserver(*noteLine_);
    }
    noteLine_->Show(line);
}

}  // namespace korvel
