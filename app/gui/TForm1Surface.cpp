// What scripts change in the window through `main`: size and its limits, state, frame,
// colour, opacity, cursor, tooltip and the font the command line follows.
#include <algorithm>

#include <QComboBox>
#include <QFontMetrics>
#include <QScreen>

#include "app/gui/CommandLineHeight.h"
#include "app/gui/TForm1.h"
#include "app/published/Form.h"
#include "app/published/PublishedTypes.h"
#include "luabind/qt/LuaProperties.h"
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

lua::ObjectBridge& TForm1::WindowObject() {
    return *windowObject_;
}

void TForm1::ResizeClient(QSize size) {
    if (fixedFrame_)
        setFixedSize(size);
    else
        resize(size);
}

int TForm1::ClientWidth() const {
    return width();
}

int TForm1::ClientHeight() const {
    return height();
}

void TForm1::SetClientSize(int width, int height) {
    ResizeClient(QSize(width, height));
}

void TForm1::SetSizeLimits(const SizeLimits& limits) {
    sizeLimits_ = limits;
    ApplySizeLimits();
}

// The limits are of the outer size; Qt's are of the client area.
void TForm1::ApplySizeLimits() {
    if (fixedFrame_) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    const SizeLimits& l = sizeLimits_;
    setMinimumSize(std::max(0, l.minWidth - frame.width()), std::max(0, l.minHeight - frame.height()));
    setMaximumSize(l.maxWidth > 0 ? std::max(0, l.maxWidth - frame.width()) : QWIDGETSIZE_MAX,
                   l.maxHeight > 0 ? std::max(0, l.maxHeight - frame.height()) : QWIDGETSIZE_MAX);
}

bool TForm1::IsShown() const {
    return isVisible();
}

void TForm1::SetShown(bool shown) {
    setVisible(shown);
}

bool TForm1::IsEnabled() const {
    return isEnabled();
}

void TForm1::SetEnabled(bool enabled) {
    setEnabled(enabled);
}

int TForm1::State() const {
    if (isMinimized()) return wsMinimized;
    if (isMaximized()) return wsMaximized;
    return wsNormal;
}

// Maximised is the screen's free area whether or not a window manager is there to do
// it; back to normal is the bounds from before.
void TForm1::SetState(int state) {
    const Qt::WindowStates now = windowState();
    if (state == wsMaximized) {
        if (now & Qt::WindowMaximized) {
            setWindowState(now & ~Qt::WindowMinimized);
            return;
        }
        normalGeometry_ = geometry();
        const QRect area = screen()->availableGeometry();
        const QSize frame = frameGeometry().size() - geometry().size();
        move(area.topLeft());
        ResizeClient(area.size() - frame);
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    } else if (state == wsMinimized) {
        setWindowState(now | Qt::WindowMinimized);
    } else if (state == wsNormal) {
        setWindowState(Qt::WindowNoState);
        if ((now & Qt::WindowMaximized) && normalGeometry_.isValid()) {
            move(normalGeometry_.topLeft());
            ResizeClient(normalGeometry_.size());
        }
    }
}

// The border style, the title bar's buttons and stay-on-top as window flags. A single,
// dialog or tool-window border does not resize.
void TForm1::SetFrame(const FrameLook& frame) {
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
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ApplySizeLimits();
    }
    if (flags != windowFlags()) {
        const bool shown = isVisible();
        setWindowFlags(flags);  // hides the window
        if (shown) show();
    }
}

void TForm1::SetColor(int color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorOf(color, palette));
    setPalette(palette);
}

void TForm1::SetOpacity(int alpha) {
    setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
}

void TForm1::SetCursorShape(int cursor) {
    if (std::optional<Qt::CursorShape> shape = CursorShapeOf(cursor))
        setCursor(*shape);
    else
        unsetCursor();
}

void TForm1::SetToolTip(const std::string& text) {
    setToolTip(ToQt(text));
}

// The command line shows the window's font, in bold as it always is.
void TForm1::SetFont(const FontLook& look) {
    // A colour of the quest's; a system colour (the desktop's) leaves the page's.
    commandLineFontColor_ = look.color & published::kSystemColor
                                ? std::nullopt
                                : std::optional<std::uint32_t>(static_cast<std::uint32_t>(look.color) & 0xFFFFFF);
    if (!RzComboBox1) {  // built with it
        commandLineLook_ = look;
        return;
    }
    QFont font(ToQt(look.name));
    font.setPointSize(std::max(1, look.pointSize));
    font.setBold(true);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    font.setStrikeOut(look.strikeOut);
    font.setFixedPitch(look.fixedPitch);
    SetCommandLineFont(font);
    RzComboBox1->setFixedHeight(CommandLineHeightFor(QFontMetrics(font).height()));
    ApplyCommandLineColors();
}

}  // namespace korvel
