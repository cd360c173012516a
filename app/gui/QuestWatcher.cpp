/*
 * Ties the folder's events to the Qt event loop and puts off the reload until a burst is over. A
 * notifier on the descriptor calls Take, which starts a single-shot timer for changes that are not
 * the game's; Settled then calls changed_ or, during a game event, leaves due_ for GameEventEnds.
 * Both edges of a game event empty the queue, which is what sorts the changes.
 */
#include "app/gui/QuestWatcher.h"

#include <QSocketNotifier>
#include <cstdio>
#include <utility>

#include "base/Ascii.h"

namespace korvel {
namespace {

bool EndsWithIgnoringCase(std::string_view name, std::string_view end) {
    return name.size() > end.size() && EqualIgnoringAsciiCase(name.substr(name.size() - end.size()), end);
}

}  // namespace

bool PassedOverByQuestWatch(std::string_view name) {
    if (name.empty()) return true;
    if (name.front() == '.' || name.back() == '~') return true;
    // A lone "#" is its own first and last character, and still counts.
    if (name.size() > 1 && name.front() == '#' && name.back() == '#') return true;
    return EndsWithIgnoringCase(name, ".sav") || EndsWithIgnoringCase(name, ".journal");
}

QuestWatcher::QuestWatcher(std::function<bool()> gameRuns, std::function<void()> changed, QObject* parent)
    : QObject(parent), gameRuns_(std::move(gameRuns)), changed_(std::move(changed)), events_(PassedOverByQuestWatch) {
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &QuestWatcher::Settled);
}

QuestWatcher::~QuestWatcher() = default;

void QuestWatcher::Follow(const std::string& folder) {
    if (folder == folder_) return;
    folder_ = folder;
    // The notifier goes before Watch replaces the descriptor it listens on.
    notifier_.reset();
    settle_.stop();
    due_ = false;
    events_.Watch(folder.empty() ? SystemPath() : SystemPath::FromHost(folder));
    if (!events_.problem().empty()) std::fprintf(stderr, "KorvelGUI: %s\n", events_.problem().c_str());
    if (events_.fd() < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(events_.fd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Take(gameRuns_()); });
}

void QuestWatcher::GameEventBegins() { Take(false); }

void QuestWatcher::GameEventEnds() {
    Take(true);
    // A zero delay still goes through the event loop, so the reload does not run inside this call.
    if (std::exchange(due_, false)) settle_.start(0);
}

// A burst is timed from its first change, so a long one (a checkout of many files) does
// not hold the reload back until it ends.
void QuestWatcher::Take(bool byTheGame) {
    // The queue is read first so that the game's own changes are taken off it too.
    if (events_.Take() && !byTheGame && !settle_.isActive()) settle_.start(kSettleMs);
}

void QuestWatcher::Settled() {
    if (gameRuns_()) {
        due_ = true;
        return;
    }
    changed_();
}

}  // namespace korvel
