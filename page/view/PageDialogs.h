#pragma once
// The page's own dialogs (alert, confirm, prompt): titled with the window's caption,
// and, once the page has asked for three within a second, refused until the host
// clears the page, so a page that loops on them cannot keep the player behind them.
#include <QElapsedTimer>
#include <QString>
#include <deque>

class QWidget;

namespace korvel {

class PageDialogs {
public:
    explicit PageDialogs(QWidget* owner) : owner_(owner) {}

    void alert(const QString& message);
    bool confirm(const QString& message);
    bool prompt(const QString& message, const QString& defaultValue, QString* result);
    // The page was cleared: its dialogs show again.
    void reset();
    bool isShowing() const { return showing_; }

private:
    // Whether the page may show one more dialog now; counts it.
    bool admit();
    QString caption() const;

    QWidget* owner_;
    QElapsedTimer clock_;
    std::deque<qint64> recent_;  // when the last dialogs were asked for, in ms
    bool suppressed_ = false;
    bool showing_ = false;
};

}  // namespace korvel
