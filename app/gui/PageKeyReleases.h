#pragma once
// Key releases in the page reach the key hook through the view's own report, which
// carries the page's focused element as it was at the key. The window's event filter
// sees each release first and notes it here; each report then takes the release it
// belongs to. A release whose report never comes (the view was loading, its page
// hung) still runs, as one outside any field.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>

#include "app/game/Action.h"

namespace korvel {

class PageKeyReleases final : public QObject {
public:
    using Run = std::function<void(int code, const std::optional<FocusedElement>& focused, bool programMade)>;
    static constexpr int kReportWaitMs = 1000;

    PageKeyReleases(Run run, QObject* parent = nullptr);

    // A release that went to the page: its code (-1 when it has none) and whether it
    // runs the key hook. Releases that do not run it still take their report.
    // programMade: posted by the window itself; handed on to the run.
    void Released(int code, bool runsHook, bool programMade = false);
    // The view's report of a release: the code the page saw and the focused element.
    void Reported(int code, const FocusedElement& focused);
    std::size_t waiting() const { return waiting_.size(); }

private:
    struct Waiting {
        int code;
        bool runsHook;
        bool programMade;
        qint64 since;
    };
    void Resolve(const Waiting& release, const std::optional<FocusedElement>& focused);
    void ResolveOverdue();
    void ArmTimer();

    Run run_;
    std::deque<Waiting> waiting_;
    QElapsedTimer clock_;
    QTimer timer_;
};

}  // namespace korvel
