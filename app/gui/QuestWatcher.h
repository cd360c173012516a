#pragma once
// Hot reload for quest authors: watches the running game's folder, its subfolders and
// their files, and tells once a burst of the author's changes has settled. What the
// game writes itself does not count: its saves and journals by their names, and
// whatever is written while a game event runs, told apart by when the change is taken
// rather than when it is read (the system reports changes later): the changes that wait
// when an event begins are the author's, those that wait when it ends the game's. The
// editors' own files (hidden ones, backups, autosaves) do not count either.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/gui/FolderEvents.h"

class QSocketNotifier;

namespace korvel {

// The names of the files and folders whose changes the watch passes over: saves
// (*.sav), journals (*.journal), hidden names (editors' swap and lock files, version
// control), backups (NAME~) and autosaves (#NAME#).
bool PassedOverByQuestWatch(std::string_view name);

class QuestWatcher final : public QObject {
public:
    // A burst of changes (an editor's new file and its rename, a checkout) is one reload.
    static constexpr int kSettleMs = 120;

    // gameRuns: whether a game event runs now. changed: the author's changes have
    // settled; called from the event loop, never while a game event runs.
    QuestWatcher(std::function<bool()> gameRuns, std::function<void()> changed, QObject* parent = nullptr);
    ~QuestWatcher() override;

    // The game's folder (a host name ending in "/"; empty: none), watched from now on
    // as it is now. The folder watched already changes nothing.
    void Follow(const std::string& folder);
    // The edges of the outermost game event.
    void GameEventBegins();
    void GameEventEnds();

private:
    void Take(bool byTheGame);
    void Settled();

    std::function<bool()> gameRuns_;
    std::function<void()> changed_;
    FolderEvents events_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer settle_;
    std::string folder_;
    bool due_ = false;  // settled while a game event ran
};

}  // namespace korvel
