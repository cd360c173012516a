#pragma once
// How long the renderer has kept the host waiting: from the oldest request (a batch,
// or a probe sent after the player's input) it has not answered. Time the page spent
// with one of its dialogs open is the player's, not the renderer's. A click made while
// the renderer is behind is held until the renderer answers a request sent after it,
// so a renderer ended meanwhile can be given the click again.
#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QTimer>
#include <deque>
#include <optional>

namespace korvel {

class PageDialogs;

class RendererWatch final : public QObject {
    Q_OBJECT
public:
    RendererWatch(const PageDialogs& dialogs, int patienceMs, QObject* parent = nullptr);

    void sent();
    // The oldest request was answered.
    void answered();
    // A new renderer or shell: nothing sent before is waited for; a held click stays.
    void restart();
    // Off while the page's scripts are off: nothing of the page can keep the renderer busy.
    void setEnabled(bool on);
    bool waiting() const { return !sentAt_.empty(); }
    // A click at a point of the view; the caller then sends a request.
    void clicked(QPoint at);
    std::optional<QPoint> takeHeldClick();

signals:
    void hung();

private:
    void arm();
    void check();
    qint64 now() const { return clock_.elapsed(); }

    const PageDialogs& dialogs_;
    const int patienceMs_;
    bool enabled_ = true;
    QElapsedTimer clock_;
    QTimer timer_;
    std::deque<qint64> sentAt_;  // of each unanswered request, oldest first
    std::optional<QPoint> click_;
    qint64 clickAt_ = 0;
};

}  // namespace korvel
