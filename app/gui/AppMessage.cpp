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
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && handlers_.input && IsProgramWindow(receiver))
            handlers_.input();
        break;
    case QEvent::KeyRelease: {
        if (!IsProgramWindow(receiver)) break;
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat() && handlers_.input) handlers_.input();
        QWidget* target = qobject_cast<QWidget*>(static_cast<QWindow*>(receiver)->focusObject());
        if (handlers_.keyUp) handlers_.keyUp(target, *static_cast<QKeyEvent*>(event));
        break;
    }
    case QEvent::MouseMove:
        // Moves count only while a stroke is drawn; every other move costs no more here.
        if (drawing_ && handlers_.mouseMove && IsProgramWindow(receiver)) handlers_.mouseMove();
        break;
    case QEvent::MouseButtonPress:
        if (!IsProgramWindow(receiver)) break;
        if (handlers_.input) handlers_.input();
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) break;
        drawing_ = true;
        if (handlers_.rightButtonDown) handlers_.rightButtonDown();
        break;
    case QEvent::MouseButtonRelease:
        if (!IsProgramWindow(receiver)) break;
        if (handlers_.input) handlers_.input();
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) break;
        drawing_ = false;
        if (handlers_.rightButtonUp) handlers_.rightButtonUp();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace korvel
