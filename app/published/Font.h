#pragma once
// TFont: a font as scripts see it. Size and Height are one value in two units: the
// height in pixels is negative, -Size * PixelsPerInch / 72.
#include <QByteArray>

#include "app/published/FormSurface.h"
#include "app/published/PublishedTypes.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::published {

class Font final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TFont")
    Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QByteArray Name READ Name WRITE SetName)
    Q_PROPERTY(korvel::published::TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(korvel::published::TFontStyles Style READ Style WRITE SetStyle)

public:
    static constexpr int kPixelsPerInch = 96;
    explicit Font(QObject* parent, QByteArray name = "MS Sans Serif", int size = 8,
                  int color = clWindowText);

    int Charset() const { return charset_; }
    void SetCharset(int charset);
    int Color() const { return color_; }
    void SetColor(int color);
    int Height() const { return height_; }
    void SetHeight(int height);
    QByteArray Name() const { return name_; }
    void SetName(const QByteArray& name);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    int Size() const;
    void SetSize(int size);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    // Takes every value of other, with one change notice.
    void Assign(const Font& other);
    FontLook Look() const;

signals:
    void changed();

private:
    int charset_ = 1;  // the default character set
    int color_;
    int height_;
    QByteArray name_;
    TFontPitch pitch_ = fpDefault;
    TFontStyles style_;
};

}  // namespace korvel::published
