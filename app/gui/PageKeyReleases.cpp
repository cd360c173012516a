#include "app/gui/PageKeyReleases.h"

#include <algorithm>
#include <vector>

namespace korvel {

PageKeyReleases::PageKeyReleases(Run run, QObject* parent) : QObject(parent), run_(std::move(run)) {
    clock_.start();
    timer_.setSingleShot(true);
    // A report delivered while the window was busy may be queued behind this timer's
    // event: look again only after the events already posted.
    connect(&timer_, &QTimer::timeout, this, [this] {
        QMetaObject::invokeMethod(this, [this] { ResolveOverdue(); }, Qt::QueuedConnection);
    });
}

void PageKeyReleases::Released(int code, bool runsHook, bool programMade) {
    waiting_.push_back({code, runsHook, programMade, clock_.elapsed()});
    ArmTimer();
}

// Reports come in the order of the releases. A report whose code matches a later
// release means the releases before it were never reported; one that matches none
// (the page may name a punctuation key differently) belongs to the oldest.
void PageKeyReleases::Reported(int code, const FocusedElement& focused) {
    if (waiting_.empty()) return;  // a release that was no real one (auto-repeat, synthetic)
    auto match = std::find_if(waiting_.begin(), waiting_.end(),
                              [&](const Waiting& w) { return w.code == code; });
    const std::size_t unreported = match == waiting_.end() ? 0 : match - waiting_.begin();
    // Taken off the queue before any runs: a hook may handle events, reports included.
    std::vector<Waiting> taken(waiting_.begin(), waiting_.begin() + unreported + 1);
    waiting_.erase(waiting_.begin(), waiting_.begin() + unreported + 1);
    ArmTimer();
    for (std::size_t i = 0; i < taken.size(); ++i)
        Resolve(taken[i], i == unreported ? std::optional<FocusedElement>(focused) : std::nullopt);
}

void PageKeyReleases::Resolve(const Waiting& release, const std::optional<FocusedElement>& focused) {
    if (release.runsHook) run_(release.code, focused, release.programMade);
}

void PageKeyReleases::ResolveOverdue() {
    const qint64 now = clock_.elapsed();
    std::vector<Waiting> overdue;
    while (!waiting_.empty() && now - waiting_.front().since >= kReportWaitMs) {
        overdue.push_back(waiting_.front());
        waiting_.pop_front();
    }
    ArmTimer();
    for (const Waiting& lost : overdue) Resolve(lost, std::nullopt);
}

void PageKeyReleases::ArmTimer() {
    if (waiting_.empty()) {
        timer_.stop();
        return;
    }
    const qint64 due = waiting_.front().since + kReportWaitMs - clock_.elapsed();
    timer_.start(static_cast<int>(std::max<qint64>(0, due)));
}

}  // namespace korvel
