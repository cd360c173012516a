#include "app/gui/WindowSurface.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QMainWindow>
#include <QScreen>

#include "app/published/PublishedTypes.h"
#include "page/view/ViewText.h"

namespace korvel {
namespace {

using namespace published;

// A colour value: 0x00BBGGRR, or a system colour by its index.
QColor ColorOf(int value, const QPalette& palette) {
    if ((value & kSystemColor) == 0)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    switch (value & 0xFF) {
    case 5: return palette.color(QPalette::Base);         // window
    case 8: return palette.color(QPalette::WindowText);   // window text
    case 15: return palette.color(QPalette::Button);      // button face
    case 20: return palette.color(QPalette::Light);       // button highlight
    default: return palette.color(QPalette::Window);
    }
}

// Cursor numbers as quests give them; 0 (and any other number) is the default.
std::optional<Qt::CursorShape> CursorShapeOf(int cursor) {
    switch (cursor) {
    case -1: return Qt::BlankCursor;
    case -2: return Qt::ArrowCursor;
    case -3: return Qt::CrossCursor;
    case -4: return Qt::IBeamCursor;
    case -6: return Qt::SizeBDiagCursor;
    case -7: return Qt::SizeVerCursor;
    case -8: return Qt::SizeFDiagCursor;
    case -9: return Qt::SizeHorCursor;
    case -10: return Qt::UpArrowCursor;
    case -11: return Qt::WaitCursor;
    case -12: return Qt::DragMoveCursor;
    case -13: return Qt::ForbiddenCursor;
    case -14: return Qt::SplitHCursor;
    case -15: return Qt::SplitVCursor;
    case -16: return Qt::DragCopyCursor;
    case -17: return Qt::BusyCursor;
    case -18: return Qt::ForbiddenCursor;
    case -19: return Qt::BusyCursor;
    case -20: return Qt::WhatsThisCursor;
    case -21: return Qt::PointingHandCursor;
    case -22: return Qt::SizeAllCursor;
    default: return std::nullopt;
    }
}

}  // namespace


WindowSurface::WindowSurface(QMainWindow& window, std::function<void(const FontLook&)> fontChanged)
    : window_(window), fontChanged_(std::move(fontChanged)) {
    ShowTitle();
}

std::string WindowSurface::Caption() const {
    return caption_;
}

// Scripts read the caption as they set it; the title bar says when the sandbox is on.
void WindowSurface::SetCaption(const std::string& caption) {
    caption_ = caption;
    ShowTitle();
}

void WindowSurface::SetSandboxMark(std::string mark) {
    sandboxMark_ = std::move(mark);
    ShowTitle();
}

// The title shows the caption's start only: a title of megabytes goes beyond what one
// request to the X server may carry, and the server then drops the connection.
void WindowSurface::ShowTitle() {
    const std::size_t kLongestTitle = 4096;
    window_.setWindowTitle(ToQt(caption_.substr(0, kLongestTitle) + sandboxMark_));
}

WindowBounds WindowSurface::Bounds() const {
    const QRect outer = window_.frameGeometry();
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

void WindowSurface::SetBounds(const WindowBounds& bounds) {
    const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
    window_.move(bounds.left, bounds.top);
    ResizeClient(QSize(std::max(0, bounds.width - frame.width()), std::max(0, bounds.height - frame.height())));
}

WindowBounds WindowSurface::ScreenBounds() const {
    const QRect screen = window_.screen()->geometry();
    return {screen.x(), screen.y(), screen.width(), screen.height()};
}

WindowBounds WindowSurface::AvailableBounds() const {
    const QRect area = window_.screen()->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

// Full screen is frameless and above every other window (the published frame says so),
// in the desktop's full-screen state so that its panels step aside.
void WindowSurface::SetFullScreen(bool fullScreen) {
    if (fullScreen) {
        window_.showFullScreen();
    } else {
        window_.showNormal();
        window_.setFixedSize(window_.size());
    }
}

void WindowSurface::ResizeClient(QSize size) {
    if (fixedFrame_)
        window_.setFixedSize(size);
    else
        window_.resize(size);
}

int WindowSurface::ClientWidth() const {
    return window_.width();
}

int WindowSurface::ClientHeight() const {
    return window_.height();
}

void WindowSurface::SetClientSize(int width, int height) {
    ResizeClient(QSize(width, height));
}

void WindowSurface::SetSizeLimits(const SizeLimits& limits) {
    sizeLimits_ = limits;
    ApplySizeLimits();
}

// The limits are of the outer size; Qt's are of the client area.
void WindowSurface::ApplySizeLimits() {
    if (fixedFrame_) return;
    const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
    const SizeLimits& l = sizeLimits_;
    window_.setMinimumSize(std::max(0, l.minWidth - frame.width()), std::max(0, l.minHeight - frame.height()));
    window_.setMaximumSize(l.maxWidth > 0 ? std::max(0, l.maxWidth - frame.width()) : QWIDGETSIZE_MAX,
                           l.maxHeight > 0 ? std::max(0, l.maxHeight - frame.height()) : QWIDGETSIZE_MAX);
}

bool WindowSurface::IsShown() const {
    return window_.isVisible();
}

void WindowSurface::SetShown(bool shown) {
    window_.setVisible(shown);
}

bool WindowSurface::IsEnabled() const {
    return window_.isEnabled();
}

void WindowSurface::SetEnabled(bool enabled) {
    window_.setEnabled(enabled);
}

int WindowSurface::State() const {
    if (window_.isMinimized()) return wsMinimized;
    if (window_.isMaximized()) return wsMaximized;
    return wsNormal;
}

// Maximised is the screen's free area whether or not a window manager is there to do
// it; back to normal is the bounds from before.
void WindowSurface::SetState(int state) {
    const Qt::WindowStates now = window_.windowState();
    if (state == wsMaximized) {
        if (now & Qt::WindowMaximized) {
            window_.setWindowState(now & ~Qt::WindowMinimized);
            return;
        }
        normalGeometry_ = window_.geometry();
        const QRect area = window_.screen()->availableGeometry();
        const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
        window_.move(area.topLeft());
        ResizeClient(area.size() - frame);
        window_.setWindowState((window_.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else if (state == wsMinimized) {
        window_.setWindowState(now | Qt::WindowMinimized);
    } else if (state == wsNormal) {
        window_.setWindowState(Qt::WindowNoState);
        if ((now & Qt::WindowMaximized) && normalGeometry_.isValid()) {
            window_.move(normalGeometry_.topLeft());
            ResizeClient(normalGeometry_.size());
        }
    }
}

// The border style, the title bar's buttons and stay-on-top as window flags. A single,
// dialog or tool-window border does not resize.
void WindowSurface::SetFrame(const FrameLook& frame) {
    Qt::WindowFlags flags = Qt::Window;
    if (frame.borderStyle == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        const bool small = frame.borderStyle == bsDialog || frame.borderStyle == bsToolWindow ||
                           frame.borderStyle == bsSizeToolWin;
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (frame.borderIcons & biSystemMenu)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!small && (frame.borderIcons & biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (!small && (frame.borderIcons & biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
        if (frame.borderIcons & biHelp) flags |= Qt::WindowContextHelpButtonHint;
    }
    if (frame.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    fixedFrame_ = frame.borderStyle == bsSingle || frame.borderStyle == bsDialog ||
                  frame.borderStyle == bsToolWindow;
    if (fixedFrame_) {
        window_.setFixedSize(window_.size());
    } else {
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ApplySizeLimits();
    }
    if (flags != window_.windowFlags()) {
        const bool shown = window_.isVisible();
        window_.setWindowFlags(flags);  // hides the window
        if (shown) window_.show();
    }
}

void WindowSurface::SetColor(int color) {
    QPalette palette = window_.palette();
    palette.setColor(QPalette::Window, ColorOf(color, palette));
    window_.setPalette(palette);
}

void WindowSurface::SetOpacity(int alpha) {
    window_.setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
}

void WindowSurface::SetCursorShape(int cursor) {
    if (std::optional<Qt::CursorShape> shape = CursorShapeOf(cursor))
        window_.setCursor(*shape);
    else
        window_.unsetCursor();
}

void WindowSurface::SetToolTip(const std::string& text) {
    window_.setToolTip(ToQt(text));
}


void WindowSurface::SetFont(const FontLook& font) {
    fontChanged_(font);
}

}  // namespace korvel
