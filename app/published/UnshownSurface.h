#pragma once
// A form's surface for a window that is never shown (korvel-cli's, the game's process's
// model of the front end's): what scripts give it is kept and read back, the looks go
// nowhere, and the client area is the whole of the bounds (it has no frame). The caption
// and the bounds are the Window's of the class that derives from it.
#include "app/published/FormSurface.h"
#include "app/published/PublishedTypes.h"

namespace korvel::published {

class UnshownSurface : public FormSurface {
public:
    int ClientWidth() const override { return Bounds().width; }
    int ClientHeight() const override { return Bounds().height; }
    void SetClientSize(int width, int height) override {
        WindowBounds bounds = Bounds();
        bounds.width = width;
        bounds.height = height;
        SetBounds(bounds);
    }
    void SetSizeLimits(const SizeLimits&) override {}
    bool IsShown() const override { return shown_; }
    void SetShown(bool shown) override { shown_ = shown; }
    bool IsEnabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    int State() const override { return state_; }
    void SetState(int state) override { state_ = state; }
    void SetFrame(const FrameLook&) override {}
    void SetColor(int) override {}
    void SetOpacity(int) override {}
    void SetCursorShape(int) override {}
    void SetToolTip(const std::string&) override {}
    void SetFont(const FontLook&) override {}

private:
    bool shown_ = false;
    bool enabled_ = true;
    int state_ = wsNormal;
};

}  // namespace korvel::published
