#pragma once
// The page's own dialogs (alert, confirm, prompt): titled with the window's caption.
// From the third of a page on, each box offers to stop the page's dialogs; a page that
// asked for three within a second, or whose boxes the player stopped or left with a
// window command, gets no more until the host clears the page, so a page that loops on
// them cannot keep the player behind them.
#include <QElapsedTimer>
#include <QString>
#include <deque>

#include "page/view/PageBox.h"

class QWidget;

namespace korvel {

class PageDialogs {
public:
    explicit PageDialogs(QWidget* owner);

    void alert(const QString& message);
    bool confirm(const QString& message);
    bool prompt(const QString& message, const QString& defaultValue, QString* result);
    // The words of the box that offers to stop them.
    void setStopText(const QString& text) { stopText_ = text; }
    // The page was cleared: its dialogs show again.
    void reset();
    // 0 while a box is open, else the time since one was (a large number if none was).
    qint64 msSinceShown() const;

private:
    // Whether the page may show one more dialog now; counts it.
    bool admit();
    // Shows one box; false when the player did not accept it.
    bool ask(PageBox::Kind kind, const QString& message, const QString& defaultValue, QString* result);
    void finish(const PageBox& box);

    QWidget* owner_;
    QString stopText_;
    QElapsedTimer clock_;
    std::deque<qint64> recent_;  // when the last dialogs were asked for, in ms
    int asked_ = 0;              // boxes this page has shown
    bool suppressed_ = false;
    bool showing_ = false;
    QElapsedTimer sinceShown_;
};

}  // namespace korvel
