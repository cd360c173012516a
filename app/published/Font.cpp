/*
 * Stores only the pixel height and derives the point size from it on demand, so the two cannot
 * drift apart. A setter stores its value first and then emits changed, even when the value is the
 * same, so a listener that calls Look() reads the new state.
 */
#include "app/published/Font.h"

#include <cmath>

namespace korvel::published {
namespace {

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c) {
    // The product is taken in double, so it cannot overflow int before the division.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

}  // namespace

// Size 8 gives 8 * 96 / 72 = 10.67, so height_ is -11; Size() turns that into 8.25 and reports 8.
Font::Font(QObject* parent, QByteArray name, int size, int color)
    : PublishedObject(parent), color_(color), height_(-MulDiv(size, kPixelsPerInch, 72)),
      name_(std::move(name)) {}

void Font::SetCharset(int charset) {
    // Keeps the low byte: 256 becomes 0 and -1 becomes 255.
    charset_ = charset & 0xFF;
    emit changed();
}

void Font::SetColor(int color) {
    color_ = color;
    emit changed();
}

void Font::SetHeight(int height) {
    height_ = height;
    emit changed();
}

void Font::SetName(const QByteArray& name) {
    name_ = name;
    emit changed();
}

void Font::SetPitch(TFontPitch pitch) {
    pitch_ = pitch;
    emit changed();
}

int Font::Size() const {
    return -MulDiv(height_, 72, kPixelsPerInch);
}

void Font::SetSize(int size) {
    SetHeight(-MulDiv(size, kPixelsPerInch, 72));
}

void Font::SetStyle(TFontStyles style) {
    style_ = style;
    emit changed();
}

// Writes the fields directly, since the setters would each emit changed and show listeners a
// half-copied font.
void Font::Assign(const Font& other) {
    charset_ = other.charset_;
    color_ = other.color_;
    height_ = other.height_;
    name_ = other.name_;
    pitch_ = other.pitch_;
    style_ = other.style_;
    emit changed();
}

FontLook Font::Look() const {
    FontLook look;
    look.name = name_.toStdString();
    // A positive height makes Size() negative: 11 gives -8, and the look gets 8.
    look.pointSize = std::abs(Size());
    look.bold = style_.testFlag(fsBold);
    look.italic = style_.testFlag(fsItalic);
    look.underline = style_.testFlag(fsUnderline);
    look.strikeOut = style_.testFlag(fsStrikeOut);
    look.fixedPitch = pitch_ == fpFixed;
    look.color = color_;
    return look;
}

}  // namespace korvel::published
