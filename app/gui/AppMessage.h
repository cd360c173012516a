#pragma once
// The application-wide hook: key releases and the right button's strokes in every
// window of the program (the page, the command line, the main window, its dialogs),
// seen before they are dispatched and never consumed.
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace korvel {

class AppMessage final : public QObject {
public:
    struct Handlers {
        // target: the widget the release goes to (the window's focus widget).
        // Any key or button pressed or released (auto-repeats aside), before the rest.
        std::function<void()> input;
        std::function<void(QWidget* target, const QKeyEvent& release)> keyUp;
        std::function<void()> rightButtonDown;
        std::function<void()> mouseMove;
        std::function<void()> rightButtonUp;
    };

    // Installs itself on the application until it is destroyed.
    explicit AppMessage(Handlers handlers, QObject* parent = nullptr);
    ~AppMessage() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool IsProgramWindow(QObject* receiver);

    Handlers handlers_;
    QPointer<QObject> lastWindow_;  // the last receiver found to be a window of widgets
    bool drawing_ = false;          // between a right-button press and its release
};

}  // namespace korvel
