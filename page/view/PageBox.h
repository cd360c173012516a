#pragma once
// One dialog of the page (alert, confirm or prompt) over the window. It may offer the
// player to stop the page's dialogs, and it lets the window's shortcut keys through:
// such a key closes the box and names the window's command, which runs once the page
// has its answer.
#include <QDialog>
#include <QPointer>

class QAction;
class QCheckBox;
class QLineEdit;

namespace korvel {

class PageBox final : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Alert, Confirm, Prompt };

    // stopText: the words of the box that stops the page's dialogs; none offered when empty.
    PageBox(QWidget* window, Kind kind, const QString& message, const QString& defaultValue, const QString& stopText);

    QString text() const;
    // The player chose to see no more dialogs of this page.
    bool stopAsked() const;
    // The window's command whose key closed the box, if one did.
    QAction* command() const { return command_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* WindowCommand(const QKeyEvent& key) const;

    QWidget* window_;
    QLineEdit* field_ = nullptr;
    QCheckBox* stop_ = nullptr;
    QPointer<QAction> command_;
};

}  // namespace korvel
