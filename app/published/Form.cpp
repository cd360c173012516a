/*
 * Turns script assignments on the main window into calls on its FormSurface. A size or place
 * setter reads the surface's current bounds, changes one value and passes the whole rectangle to
 * Place, so the surface holds the geometry. Colour, frame, opacity and hint are stored in the form
 * as well as sent. Changes to the font or the constraints arrive through their changed signals.
 */
#include "app/published/Form.h"

#include "runtime/WindowFit.h"

namespace korvel::published {

Form::Form(FormSurface& surface, QObject* parent)
    : PublishedObject(parent), surface_(surface), constraints_(new SizeConstraints(this)),
      font_(new published::Font(this)), horzScrollBar_(new ControlScrollBar(this)),
      vertScrollBar_(new ControlScrollBar(this)), icon_(new published::Icon(this)),
      canvas_(new published::Canvas(this)) {
    setObjectName("Form1");
    menu_ = new MainMenu(this);
    connect(font_, &published::Font::changed, this, [this] { surface_.SetFont(font_->Look()); });
    connect(constraints_, &SizeConstraints::changed, this, &Form::ApplyLimits);
}

void Form::SetLeft(int left) {
    WindowBounds bounds = surface_.Bounds();
    bounds.left = left;
    Place(bounds);
}

void Form::SetTop(int top) {
    WindowBounds bounds = surface_.Bounds();
    bounds.top = top;
    Place(bounds);
}

void Form::SetWidth(int width) {
    WindowBounds bounds = surface_.Bounds();
    // A negative width counts as 0 before the constraints see it; the screen is applied after
    // them, in Place.
    bounds.width = constraints_->FitWidth(std::max(0, width));
    Place(bounds);
}

void Form::SetHeight(int height) {
    WindowBounds bounds = surface_.Bounds();
    bounds.height = constraints_->FitHeight(std::max(0, height));
    Place(bounds);
}

void Form::Place(const WindowBounds& bounds) {
    surface_.SetBounds(FitOnScreen(bounds, surface_.AvailableBounds()));
}

// The frame keeps its size: the outer size changes by what the client area does, within
// the constraints.
void Form::SetClientWidth(int width) {
    // With an outer width of 800 and a client width of 784, asking for 600 gives 800 - 784 + 600 =
    // 616, so the frame keeps its 16.
    SetWidth(Width() - ClientWidth() + std::max(0, width));
}

void Form::SetClientHeight(int height) {
    SetHeight(Height() - ClientHeight() + std::max(0, height));
}

// The window keeps to the limits as the screen allows them: a limit beyond the screen
// is the screen's size.
void Form::ApplyLimits() {
    const WindowBounds area = surface_.AvailableBounds();
    // A limit of 0 is passed on as 0 and not fitted to the screen.
    const auto fit = [](int limit, int screen) { return limit > 0 ? FitLength(limit, screen) : 0; };
    surface_.SetSizeLimits({fit(constraints_->MinWidth(), area.width), fit(constraints_->MinHeight(), area.height),
                            fit(constraints_->MaxWidth(), area.width), fit(constraints_->MaxHeight(), area.height)});
    const WindowBounds bounds = surface_.Bounds();
    WindowBounds fitted = bounds;
    fitted.width = constraints_->FitWidth(bounds.width);
    fitted.height = constraints_->FitHeight(bounds.height);
    fitted = FitOnScreen(fitted, area);
    // The surface hears only of a real change, so limits the window already meets cause no bounds
    // call.
    if (fitted != bounds) surface_.SetBounds(fitted);
}

void Form::SetConstraints(SizeConstraints* constraints) {
    // All four are copied out before any setter runs, as constraints may be the form's own object.
    // The signal is then held back so that ApplyLimits runs once, on the new limits and not on a
    // mix of old and new.
    const SizeConstraints& from = *constraints;
    const int minWidth = from.MinWidth(), minHeight = from.MinHeight();
    const int maxWidth = from.MaxWidth(), maxHeight = from.MaxHeight();
    const QSignalBlocker quiet(constraints_);
    constraints_->SetMinWidth(minWidth);
    constraints_->SetMinHeight(minHeight);
    constraints_->SetMaxWidth(maxWidth);
    constraints_->SetMaxHeight(maxHeight);
    ApplyLimits();
}

void Form::SetColor(int color) {
    color_ = color;
    surface_.SetColor(color);
}

void Form::SetAlphaBlendValue(int value) {
    // Only the low byte counts: 300 is kept as 44 and -1 as 255.
    alphaBlendValue_ = value & 0xFF;
    if (alphaBlend_) surface_.SetOpacity(alphaBlendValue_);
}

void Form::SetAlphaBlend(bool on) {
    alphaBlend_ = on;
    // Off sends 255 but leaves the stored value, so turning blending on again brings back the
    // earlier opacity.
    surface_.SetOpacity(on ? alphaBlendValue_ : 255);
}

void Form::SetCursor(int cursor) {
    cursor_ = cursor;
    surface_.SetCursorShape(cursor);
}

void Form::SetShowHint(bool show) {
    showHint_ = show;
    surface_.SetToolTip(show ? hint_.toStdString() : std::string());
}

void Form::SetHint(const QByteArray& hint) {
    hint_ = hint;
    if (showHint_) surface_.SetToolTip(hint_.toStdString());
}

void Form::SetBorderStyle(TFormBorderStyle style) {
    frame_.borderStyle = style;
    surface_.SetFrame(frame_);
}

void Form::SetFormStyle(TFormStyle style) {
    formStyle_ = style;
    frame_.stayOnTop = style == fsStayOnTop;
    surface_.SetFrame(frame_);
}

void Form::SetBorderIcons(TBorderIcons icons) {
    frame_.borderIcons = icons.toInt();
    surface_.SetFrame(frame_);
}

void Form::SetFullScreenFrame(bool fullScreen) {
    // Both styles change before the one SetFrame, so the surface gets no half-switched frame.
    // Leaving full screen gives bsSingle and fsNormal, whatever was set before it.
    frame_.borderStyle = fullScreen ? bsNone : bsSingle;
    formStyle_ = fullScreen ? fsStayOnTop : fsNormal;
    frame_.stayOnTop = fullScreen;
    surface_.SetFrame(frame_);
}

void Form::CopyScrollBar(const ControlScrollBar& from, ControlScrollBar& to) {
    to.buttonSize = from.buttonSize;
    to.color = from.color;
    to.increment = from.increment;
    to.margin = from.margin;
    to.parentColor = from.parentColor;
    to.position = from.position;
    to.range = from.range;
    to.size = from.size;
    to.smooth = from.smooth;
    to.style = from.style;
    to.thumbSize = from.thumbSize;
    to.tracking = from.tracking;
    to.visible = from.visible;
}

}  // namespace korvel::published
