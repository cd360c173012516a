#include "app/gui/PageZoom.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "app/core/Settings.h"
#include "page/view/PageView.h"
#include "page/view/ViewLog.h"

namespace korvel {
namespace {

const char kZoomKey[] = "zoom";
constexpr int kNotch = 120;  // one step of a mouse wheel, in eighths of a degree
// The steps browsers take, so a page zooms to the sizes its reader knows.
constexpr std::array<int, 13> kSteps = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

int ReadPercent(const SystemPath& file) {
    const std::optional<std::string> text = Settings::Read(file).Get(kZoomKey);
    if (!text) return 100;
    try {
        return std::clamp(std::stoi(*text), PageZoom::kMinPercent, PageZoom::kMaxPercent);
    } catch (const std::exception&) {
        return 100;
    }
}

}  // namespace

PageZoom::PageZoom(QWidget& window, PageView& view, SystemPath settingsFile)
    : QObject(&window), window_(&window), view_(&view), settingsFile_(std::move(settingsFile)) {
    percent_ = ReadPercent(settingsFile_);
    view.setZoomFactor(percent_ / 100.0);
    QCoreApplication::instance()->installEventFilter(this);
}

PageZoom::~PageZoom() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void PageZoom::ZoomIn() {
    auto next = std::upper_bound(kSteps.begin(), kSteps.end(), percent_);
    SetPercent(next == kSteps.end() ? kMaxPercent : *next);
}

void PageZoom::ZoomOut() {
    auto below = std::lower_bound(kSteps.begin(), kSteps.end(), percent_);
    SetPercent(below == kSteps.begin() ? kMinPercent : *(below - 1));
}

void PageZoom::Reset() { SetPercent(100); }

void PageZoom::SetPercent(int percent) {
    percent = std::clamp(percent, kMinPercent, kMaxPercent);
    if (percent == percent_) return;
    percent_ = percent;
    if (view_) view_->setZoomFactor(percent / 100.0);
    try {
        Settings settings = Settings::Read(settingsFile_);
        settings.Set(kZoomKey, std::to_string(percent));
        settings.Write(settingsFile_);
    } catch (const std::exception& e) {
        qCWarning(korvelPageLog) << "the zoom is not kept:" << e.what();
    }
}

bool PageZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) return KeyPressed(watched, *static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::Wheel) return Wheel(watched, *static_cast<QWheelEvent*>(event));
    return false;
}

// A press counts once, as the window of widgets gets it first (the widgets and the
// view's inner windows get it after), and goes on.
bool PageZoom::KeyPressed(QObject* receiver, const QKeyEvent& press) {
    if (!window_ || !view_ || receiver != window_->windowHandle()) return false;
    if ((press.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::ControlModifier)
        return false;
    switch (press.key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus: ZoomIn(); break;
    case Qt::Key_Minus: ZoomOut(); break;
    case Qt::Key_0: Reset(); break;
    default: break;
    }
    return false;
}

// The wheel with Ctrl over the page zooms and goes no further: the page neither
// scrolls nor zooms by itself.
bool PageZoom::Wheel(QObject* receiver, const QWheelEvent& wheel) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!view_ || !widget || !(wheel.modifiers() & Qt::ControlModifier)) return false;
    if (widget != view_ && !view_->isAncestorOf(widget)) return false;
    wheelRest_ += wheel.angleDelta().y();
    for (; wheelRest_ >= kNotch; wheelRest_ -= kNotch) ZoomIn();
    for (; wheelRest_ <= -kNotch; wheelRest_ += kNotch) ZoomOut();
    return true;
}

}  // namespace korvel
