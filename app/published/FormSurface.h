#pragma once
// The window the published form acts on: the real one in the Qt front end, one that
// is never shown in korvel-cli. Its caption and outer bounds are the core's window's
// (runtime/Window.h); the rest only scripts change. Sizes are in pixels; every change
// takes effect before the call returns, so the next read sees it.
#include <cstdint>
#include <string>

#include "runtime/Window.h"

namespace korvel::published {

struct FontLook {
    std::string name;
    int pointSize = 8;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    bool fixedPitch = false;
    int color = 0;  // a colour value (see PublishedTypes.h)
    bool operator==(const FontLook&) const = default;
};

struct FrameLook {
    int borderStyle = 2;    // TFormBorderStyle
    int borderIcons = 7;    // TBorderIcons
    bool stayOnTop = false;
    bool operator==(const FrameLook&) const = default;
};

// Limits of the outer size; 0 is no limit.
struct SizeLimits {
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    bool operator==(const SizeLimits&) const = default;
};

class FormSurface : public Window {
public:
    // The client area inside the frame.
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void SetSizeLimits(const SizeLimits& limits) = 0;

    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // TWindowState.
    virtual int State() const = 0;
    virtual void SetState(int state) = 0;
    virtual void SetFrame(const FrameLook& frame) = 0;

    virtual void SetColor(int color) = 0;
    // 0 to 255; 255 is opaque.
    virtual void SetOpacity(int alpha) = 0;
    // A cursor number as quests give it: 0 the default, -1 none, -2 the arrow, ...
    virtual void SetCursorShape(int cursor) = 0;
    // Empty: no tooltip.
    virtual void SetToolTip(const std::string& text) = 0;
    // The window's font, which the command line follows.
    virtual void SetFont(const FontLook& font) = 0;
};

}  // namespace korvel::published
