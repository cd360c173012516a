#pragma once
// The page's zoom: Ctrl with the mouse wheel over the page, Ctrl+= (or Ctrl++) and
// Ctrl+- step it between 50% and 300%, Ctrl+0 brings back 100%. Each change goes to the
// settings file, and the next start begins with it. The keys are watched, not taken:
// the page gets them as before, so their releases reach the quest's key hook at once
// and in order (a press the page never saw would leave its release unreported).
#include <QObject>
#include <QPointer>

#include "base/FileName.h"

class QKeyEvent;
class QWheelEvent;
class QWidget;

namespace korvel {

class PageView;

class PageZoom final : public QObject {
public:
    static constexpr int kMinPercent = 50;
    static constexpr int kMaxPercent = 300;

    // Watches the keys pressed in window and the wheel over view; the zoom starts as
    // the settings file has it.
    PageZoom(QWidget& window, PageView& view, SystemPath settingsFile);
    ~PageZoom() override;

    int percent() const { return percent_; }
    void ZoomIn();
    void ZoomOut();
    void Reset();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetPercent(int percent);
    bool KeyPressed(QObject* receiver, const QKeyEvent& press);
    bool Wheel(QObject* receiver, const QWheelEvent& wheel);

    QPointer<QWidget> window_;
    QPointer<PageView> view_;
    SystemPath settingsFile_;
    int percent_ = 100;
    int wheelRest_ = 0;  // wheel turns short of a whole notch
};

}  // namespace korvel
