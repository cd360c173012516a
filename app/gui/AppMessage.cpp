#include "app/gui/AppMessage.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace korvel {

AppMessage::AppMessage(Handlers handlers, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)) {
    QCoreApplication::instance()->installEventFilter(this);
}

AppMessage::~AppMessage() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

// Qt hands each input event first to the window of widgets it happened in, then to
// the widget it is meant for and perhaps that widget's parents; the page's view also
// passes it through its own inner windows. Only the first delivery counts, so each
// real event acts once.
bool AppMessage::IsProgramWindow(QObject* receiver) {
    if (lastWindow_ && receiver == lastWindow_.data()) return true;
    if (!receiver->isWindowType() || !receiver->inherits("QWidgetWindow")) return false;
    lastWindow_ = receiver;
    return true;
}

bool AppMessage::eventFilter(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease: {
        if (!IsProgramWindow(receiver)) break;
        QWidget* target = qobject_cast<QWidget*>(static_cast<QWindow*>(receiver)->focusObject());
        if (handlers_.keyUp) handlers_.keyUp(target, *static_cast<QKeyEvent*>(event));
        break;
    }
    case QEvent::MouseMove:
        if (handlers_.mouseMove && IsProgramWindow(receiver)) handlers_.mouseMove();
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && IsProgramWindow(receiver) &&
            handlers_.rightButtonDown)
            handlers_.rightButtonDown();
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && IsProgramWindow(receiver) &&
            handlers_.rightButtonUp)
            handlers_.rightButtonUp();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace korvel
