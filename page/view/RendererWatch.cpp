/*
 * Queues the send time of each request and keeps one single-shot timer aimed at the oldest.
 * Answers carry no identity, so answered() must be called once per request, in sending order.
 */
#include "page/view/RendererWatch.h"

#include <algorithm>

#include "page/view/PageDialogs.h"

namespace korvel {

RendererWatch::RendererWatch(const PageDialogs& dialogs, int patienceMs, QObject* parent)
    : QObject(parent)
    , dialogs_(dialogs)
    , patienceMs_(patienceMs)
{
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RendererWatch::check);
}

void RendererWatch::sent()
{
    sentAt_.push_back(now());
    // Later requests must not push back the deadline of the oldest.
    if (sentAt_.size() == 1)
        arm();
}

void RendererWatch::answered()
{
    if (sentAt_.empty())
        return;
    if (click_ && sentAt_.front() >= clickAt_)
        click_.reset();  // the renderer took the click before this answer
    sentAt_.pop_front();
    arm();
}

void RendererWatch::restart()
{
    sentAt_.clear();
    timer_.stop();
}

void RendererWatch::setEnabled(bool on)
{
    enabled_ = on;
    arm();
}

void RendererWatch::clicked(QPoint at)
{
    click_ = at;
    clickAt_ = now();
}

std::optional<QPoint> RendererWatch::takeHeldClick()
{
    std::optional<QPoint> click = click_;
    click_.reset();
    return click;
}

void RendererWatch::arm()
{
    if (sentAt_.empty() || !enabled_) {
        timer_.stop();
        return;
    }
    const qint64 idle = std::min(now() - sentAt_.front(), dialogs_.msSinceShown());
    // With a patience of 5000, a request 6000 ms old and msSinceShown() at 2000, idle is 2000 and
    // the timer runs 3000 more.
    timer_.start(static_cast<int>(std::max<qint64>(0, patienceMs_ - idle)));
}

void RendererWatch::check()
{
    if (sentAt_.empty() || !enabled_)
        return;
    const qint64 idle = std::min(now() - sentAt_.front(), dialogs_.msSinceShown());
    // A dialog may have come up since the timer was armed, so idle is measured again.
    if (idle < patienceMs_) {
        arm();
        return;
    }
    // Cleared before the signal, so a late answer finds nothing to pop; the held click stays for
    // takeHeldClick().
    sentAt_.clear();
    emit hung();
}

}  // namespace korvel
