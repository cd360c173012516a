/*
 * Shows the page's boxes and decides when a page has had enough of them. The calls for alert,
 * confirm and prompt all go through ask, which lets admit count the request, runs the box and
 * hands its outcome to finish. Both admit and finish can set suppressed_, after which requests
 * return false without a box until reset.
 */
#include "page/view/PageDialogs.h"

#include <QAction>
#include <QTimer>
#include <QWidget>
#include <limits>

#include "base/ProgramTexts.h"
#include "page/view/ViewLog.h"
#include "page/view/ViewText.h"

namespace korvel {

namespace {

constexpr std::size_t kBurst = 3;
constexpr qint64 kBurstMs = 1000;
constexpr int kOfferStopFrom = 3;  // the box that first offers to stop them

}  // namespace

PageDialogs::PageDialogs(QWidget* owner)
    : owner_(owner)
    , stopText_(ToQt(ProgramTextSource(ProgramText::StopPageBoxes)))
{
}

void PageDialogs::alert(const QString& message)
{
    ask(PageBox::Kind::Alert, message, QString(), nullptr);
}

bool PageDialogs::confirm(const QString& message)
{
    return ask(PageBox::Kind::Confirm, message, QString(), nullptr);
}

bool PageDialogs::prompt(const QString& message, const QString& defaultValue, QString* result)
{
    return ask(PageBox::Kind::Prompt, message, defaultValue, result);
}

bool PageDialogs::ask(PageBox::Kind kind, const QString& message, const QString& defaultValue, QString* result)
{
    if (!admit())
        return false;
    PageBox box(owner_->window(), kind, message, defaultValue, ++asked_ >= kOfferStopFrom ? stopText_ : QString());
    // exec runs its own event loop, so msSinceShown can be asked while the box is still open.
    showing_ = true;
    const bool accepted = box.exec() == QDialog::Accepted;
    showing_ = false;
    sinceShown_.start();
    finish(box);
    // After a refusal or a cancel the caller's string is left untouched.
    if (accepted && result)
        *result = box.text();
    return accepted;
}

// A window command's key closed the box: the player wants away from the page, whose
// next dialog would otherwise come before the command runs.
void PageDialogs::finish(const PageBox& box)
{
    if (box.stopAsked() || box.command()) {
        suppressed_ = true;
        qCInfo(korvelPageLog) << "no more dialogs of this page until it is cleared";
    }
    // The zero timer fires only from an event loop, so the page can get its answer first. With the
    // action as its context, nothing runs if the action is destroyed meanwhile.
    if (QAction* command = box.command())
        QTimer::singleShot(0, command, &QAction::trigger);
}

void PageDialogs::reset()
{
    suppressed_ = false;
    recent_.clear();
    asked_ = 0;
}

qint64 PageDialogs::msSinceShown() const
{
    if (showing_)
        return 0;
    return sinceShown_.isValid() ? sinceShown_.elapsed() : std::numeric_limits<qint64>::max();
}

bool PageDialogs::admit()
{
    if (suppressed_)
        return false;
    if (!clock_.isValid())
        clock_.start();
    const qint64 now = clock_.elapsed();
    recent_.push_back(now);
    if (recent_.size() > kBurst)
        recent_.pop_front();
    // Requests at 0, 400 and 900 ms span 900, so later boxes are refused, but the third is still
    // shown because this call returns true. At 0, 400 and 1300 ms the span is 1300 and nothing
    // changes.
    if (recent_.size() == kBurst && now - recent_.front() <= kBurstMs) {
        suppressed_ = true;
        qCInfo(korvelPageLog) << "the page asked for" << kBurst << "dialogs within a second; no more until it is cleared";
    }
    return true;
}

}  // namespace korvel
