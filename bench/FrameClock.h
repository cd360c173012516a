#pragma once
// Times each input event that Qt receives (the kind a harness picks) to the view's report
// that what the event led to is painted. The window's timer is stopped by the harness, so
// after such an event only its own game event ends in the window.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <functional>
#include <vector>

#include "app/gui/TForm1.h"
#include "page/view/PageView.h"

namespace korvel::bench {

class FrameClock : public QObject {
public:
    // Whether the event starts a measurement (none runs yet).
    using Starts = std::function<bool(QObject* receiver, QEvent* event)>;

    FrameClock(TForm1& form, Starts starts) : form_(form), starts_(std::move(starts)) {
        qApp->installEventFilter(this);  // the last filter installed sees events first
        connect(&form, &TForm1::eventHandled, this, [this] {
            if (!started_ || armed_) return;
            armed_ = true;
            form_.view()->notifyWhenShown();
        });
        connect(form.view(), &PageView::shown, this, [this] {
            if (!armed_) return;
            armed_ = started_ = false;
            samples->push_back(clock_.nsecsElapsed() / 1e6);
        });
    }
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!started_ && starts_(receiver, event)) {
            started_ = true;
            clock_.start();
        }
        return false;
    }

    std::vector<double> own;
    std::vector<double>* samples = &own;  // where the next times go

private:
    TForm1& form_;
    Starts starts_;
    QElapsedTimer clock_;
    bool started_ = false, armed_ = false;
};

}  // namespace korvel::bench
