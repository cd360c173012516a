#pragma once
// The real window as the core and scripts change it: caption, bounds, the client size
// and its limits, state, frame, colour, opacity, cursor, tooltip and the font the
// command line follows. It acts on the main window it is given and keeps what Qt
// does not: the limits, whether the frame resizes, the bounds from before maximising.
#include <QRect>
#include <functional>
#include <string>

#include "app/published/FormSurface.h"

class QMainWindow;
class QSize;

namespace korvel {

class WindowSurface final : public published::FormSurface {
public:
    // fontChanged: the window's font, for the command line.
    WindowSurface(QMainWindow& window, std::function<void(const published::FontLook&)> fontChanged);

    // What the title bar adds to the caption while quests run in the sandbox; empty
    // while they do not.
    void SetSandboxMark(std::string mark);
    // Full screen's look in Qt's terms: the desktop's full-screen state, or a normal
    // window whose frame no longer resizes.
    void SetFullScreen(bool fullScreen);

    // --- Window ---
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    WindowBounds Bounds() const override;
    void SetBounds(const WindowBounds& bounds) override;
    WindowBounds ScreenBounds() const override;
    WindowBounds AvailableBounds() const override;

    // --- FormSurface ---
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int width, int height) override;
    void SetSizeLimits(const published::SizeLimits& limits) override;
    bool IsShown() const override;
    void SetShown(bool shown) override;
    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;
    int State() const override;
    void SetState(int state) override;
    void SetFrame(const published::FrameLook& frame) override;
    void SetColor(int color) override;
    void SetOpacity(int alpha) override;
    void SetCursorShape(int cursor) override;
    void SetToolTip(const std::string& text) override;
    void SetFont(const published::FontLook& font) override;

private:
    // The client area's new size, kept fixed while the frame does not resize.
    void ResizeClient(QSize size);
    void ApplySizeLimits();
    void ShowTitle();

    QMainWindow& window_;
    std::function<void(const published::FontLook&)> fontChanged_;
    std::string caption_ = "Korvel GUI";
    std::string sandboxMark_;
    bool fixedFrame_ = false;
    published::SizeLimits sizeLimits_;
    QRect normalGeometry_;  // the bounds to come back to from the maximised state
};

}  // namespace korvel
