/*
 * Holds one pen, one brush and one font as child objects and hands out the same three for the
 * canvas's whole life. Reading a property gives the live object, so a write to one of its fields
 * changes the canvas's own state. Assigning a property copies values into the object already there
 * and leaves the pointer unchanged. The canvas connects no signals, so none of these writes goes
 * further from here.
 */
#pragma once
// The window's drawing canvas with its pen, brush and font. The page covers the whole
// window, so nothing is drawn with them; they keep what scripts give them.
#include "app/published/Font.h"
#include "app/published/PublishedTypes.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::published {

class Pen final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TPen")
    Q_PROPERTY(int Color MEMBER color)
    Q_PROPERTY(korvel::published::TPenMode Mode MEMBER mode)
    Q_PROPERTY(korvel::published::TPenStyle Style MEMBER style)
    Q_PROPERTY(int Width MEMBER width)
public:
    using PublishedObject::PublishedObject;
    int color = clBlack;
    TPenMode mode = pmCopy;
    TPenStyle style = psSolid;
    int width = 1;
};

class Brush final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TBrush")
    Q_PROPERTY(int Color MEMBER color)
    Q_PROPERTY(korvel::published::TBrushStyle Style MEMBER style)
public:
    using PublishedObject::PublishedObject;
    int color = clWhite;
    TBrushStyle style = bsSolid;
};

class Canvas final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TCanvas")
    Q_PROPERTY(korvel::published::Brush* Brush READ GetBrush WRITE SetBrush)
    Q_PROPERTY(int CopyMode MEMBER copyMode)
    Q_PROPERTY(korvel::published::Font* Font READ GetFont WRITE SetFont)
    Q_PROPERTY(korvel::published::Pen* Pen READ GetPen WRITE SetPen)
public:
    static constexpr int cmSrcCopy = 0x00CC0020;
    // The three children take the canvas as their parent, so Qt deletes them with it and the raw
    // pointers need no delete.
    explicit Canvas(QObject* parent)
        : PublishedObject(parent), brush_(new Brush(this)), font_(new Font(this)),
          pen_(new Pen(this)) {}

    Brush* GetBrush() const { return brush_; }
    // Assigning an object copies its values, as with every object property.
    void SetBrush(Brush* brush) {
        // The argument must not be null. Assigning the canvas its own brush is harmless: each
        // field is copied onto itself.
        brush_->color = brush->color;
        brush_->style = brush->style;
    }
    Font* GetFont() const { return font_; }
    // Goes through Assign because the font's fields are private, unlike those of the pen and
    // brush.
    void SetFont(Font* font) { font_->Assign(*font); }
    Pen* GetPen() const { return pen_; }
    void SetPen(Pen* pen) {
        pen_->color = pen->color;
        pen_->mode = pen->mode;
        pen_->style = pen->style;
        pen_->width = pen->width;
    }

    int copyMode = cmSrcCopy;

private:
    Brush* brush_;
    Font* font_;
    Pen* pen_;
};

}  // namespace korvel::published
