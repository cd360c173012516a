/*
 * Filters the application's events for drags over one window and passes a dropped file to a
 * callback. DragEnter, DragMove and Drop face the same two tests, receiver and file, and failing
 * either lets the event go on. One that passes is accepted as a copy and consumed, but only Drop
 * schedules the callback.
 */
#include "app/gui/FileDrop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "page/view/ViewText.h"

namespace korvel {

std::optional<std::string> DroppedQuestFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    // The first match wins: a.txt, B.SAV and c.pua dropped together give B.SAV.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const QString file = url.toLocalFile();
        if (file.endsWith(".pua", Qt::CaseInsensitive) || file.endsWith(".sav", Qt::CaseInsensitive))
            return FromQt(file);
    }
    return std::nullopt;
}

FileDrop::FileDrop(QWidget* window, std::function<void(const std::string& file)> open)
    : QObject(window), window_(window), open_(std::move(open)) {
    // A window that takes no drops is never offered one.
    window->setAcceptDrops(true);
    QCoreApplication::instance()->installEventFilter(this);
}

FileDrop::~FileDrop() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

// The drag reaches the window's QWindow first, then the widget under it.
bool FileDrop::InWindow(QObject* receiver) const {
    if (!window_) return false;
    if (receiver->isWindowType()) return receiver == window_->windowHandle();
    auto* widget = qobject_cast<QWidget*>(receiver);
    return widget && widget->window() == window_;
}

bool FileDrop::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    if (!InWindow(receiver)) return false;
    // Qt derives the enter and move events from QDropEvent, so one cast serves all three.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<std::string> file = DroppedQuestFile(drop->mimeData());
    if (!file) return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // The path is copied because file ends with this call; with this as context, destroying the
    // filter cancels the pending open.
    if (type == QEvent::Drop)
        QTimer::singleShot(0, this, [this, path = *file] { open_(path); });
    return true;
}

}  // namespace korvel
