/*
 * Builds a box from the parts its kind needs and watches its keys for the window's commands. The
 * constructor puts one event filter on the dialog and its children; eventFilter asks WindowCommand
 * about a shortcut key, and a match is stored and rejects the box. The caller reads text,
 * stopAsked and command after the box closes, so it must still exist then.
 */
#include "page/view/PageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "page/view/ViewText.h"

namespace korvel {

PageBox::PageBox(QWidget* window, Kind kind, const QString& message, const QString& defaultValue, const QString& stopText)
    : QDialog(window)
    , window_(window)
{
    setWindowTitle(window->windowTitle());
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(message, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    if (kind == Kind::Prompt) {
        field_ = new QLineEdit(defaultValue, this);
        layout->addWidget(field_);
    }
    if (!stopText.isEmpty()) {
        stop_ = new QCheckBox(stopText, this);
        stop_->setObjectName(QStringLiteral("stopPageDialogs"));
        layout->addWidget(stop_);
    }
    const auto buttons = kind == Kind::Alert ? QDialogButtonBox::Ok : QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    auto* box = new QDialogButtonBox(buttons, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
    // Keys go to whichever part has the focus; a line edit would take Ctrl+X for itself.
    installEventFilter(this);
    // This comes after the layout is complete because findChildren sees only the parts that exist
    // by now, including the buttons inside the button box.
    for (QWidget* part : findChildren<QWidget*>())
        part->installEventFilter(this);
}

QString PageBox::text() const
{
    return field_ ? field_->text() : QString();
}

bool PageBox::stopAsked() const
{
    return stop_ && stop_->isChecked();
}

bool PageBox::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride to the focused widget ahead of the key press, so the command is
    // found before a line edit can claim the key.
    if (event->type() == QEvent::ShortcutOverride) {
        if (QAction* command = WindowCommand(*static_cast<QKeyEvent*>(event))) {
            command_ = command;
            event->accept();
            // A command key answers like Cancel: a confirm gives false and a prompt's text is not
            // taken.
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QAction* PageBox::WindowCommand(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : window_->actions()) {
        if (!action->isEnabled())
            continue;
        for (const QKeySequence& shortcut : action->shortcuts())
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return action;
    }
    return nullptr;
}

}  // namespace korvel
