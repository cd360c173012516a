/*
 * Shows the page's modal dialogs and limits how fast it can ask for them. Each request passes
 * admit first, then holds a Showing until its box closes. A refused request returns at once, and
 * for confirm and prompt it looks like a cancel.
 */
#include "page/view/PageDialogs.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

#include "page/view/ViewLog.h"

namespace korvel {

namespace {

constexpr std::size_t kBurst = 3;
constexpr qint64 kBurstMs = 1000;

// Marks a dialog as showing while it is open (the view's watchdog waits for it).
class Showing {
public:
    explicit Showing(bool& flag) : flag_(flag) { flag_ = true; }
    ~Showing() { flag_ = false; }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

private:
    bool& flag_;
};

}  // namespace

void PageDialogs::alert(const QString& message)
{
    if (!admit())
        return;
    Showing showing(showing_);
    QMessageBox::information(owner_->window(), caption(), message);
}

bool PageDialogs::confirm(const QString& message)
{
    if (!admit())
        return false;
    Showing showing(showing_);
    return QMessageBox::question(owner_->window(), caption(), message, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok)
        == QMessageBox::Ok;
}

bool PageDialogs::prompt(const QString& message, const QString& defaultValue, QString* result)
{
    if (!admit())
        return false;
    Showing showing(showing_);
    bool ok = false;
    const QString text = QInputDialog::getText(owner_->window(), caption(), message, QLineEdit::Normal,
                                               defaultValue, &ok);
    // A cancel leaves *result untouched; ok is what tells it from an accepted empty text.
    if (ok && result)
        *result = text;
    return ok;
}

void PageDialogs::reset()
{
    suppressed_ = false;
    // Old times must go too, or the next request could complete a burst with them and be the last
    // one shown.
    recent_.clear();
}

bool PageDialogs::admit()
{
    if (suppressed_)
        return false;
    // Started once and not restarted by reset, so all times in recent_ share one origin.
    if (!clock_.isValid())
        clock_.start();
    const qint64 now = clock_.elapsed();
    recent_.push_back(now);
    if (recent_.size() > kBurst)
        recent_.pop_front();
    // Requests at 0, 400 and 1000 ms trip this; at 0, 400 and 1001 they do not. The request that
    // trips it is still shown, and refusal begins with the next.
    if (recent_.size() == kBurst && now - recent_.front() <= kBurstMs) {
        suppressed_ = true;
        qCInfo(korvelPageLog) << "the page asked for" << kBurst << "dialogs within a second; no more until it is cleared";
    }
    return true;
}

QString PageDialogs::caption() const
{
    return owner_->window()->windowTitle();
}

}  // namespace korvel
