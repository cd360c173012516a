#pragma once
// The smaller objects of the window: its size constraints, its scroll bars and its icon.
#include "app/published/PublishedTypes.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::published {

// Limits of the window's outer size; 0 is no limit. The window keeps to them at once.
class SizeConstraints final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TSizeConstraints")
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
public:
    using PublishedObject::PublishedObject;
    int MaxHeight() const { return maxHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MinHeight() const { return minHeight_; }
    int MinWidth() const { return minWidth_; }
    void SetMaxHeight(int value) { Set(maxHeight_, value); }
    void SetMaxWidth(int value) { Set(maxWidth_, value); }
    void SetMinHeight(int value) { Set(minHeight_, value); }
    void SetMinWidth(int value) { Set(minWidth_, value); }

    // width and height kept within the limits.
    int FitWidth(int width) const { return Fit(width, minWidth_, maxWidth_); }
    int FitHeight(int height) const { return Fit(height, minHeight_, maxHeight_); }

signals:
    void changed();

private:
    void Set(int& field, int value) {
        field = value < 0 ? 0 : value;
        emit changed();
    }
    static int Fit(int value, int min, int max) {
        if (max > 0 && value > max) value = max;
        if (min > 0 && value < min) value = min;
        return value;
    }
    int maxHeight_ = 0, maxWidth_ = 0, minHeight_ = 0, minWidth_ = 0;
};

// The page scrolls in the view, so the window's own scroll bars never show; they keep
// what scripts give them.
class ControlScrollBar final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TControlScrollBar")
    Q_PROPERTY(int ButtonSize MEMBER buttonSize)
    Q_PROPERTY(int Color MEMBER color)
    Q_PROPERTY(int Increment MEMBER increment)
    Q_PROPERTY(int Margin MEMBER margin)
    Q_PROPERTY(bool ParentColor MEMBER parentColor)
    Q_PROPERTY(int Position MEMBER position)
    Q_PROPERTY(int Range MEMBER range)
    Q_PROPERTY(int Size MEMBER size)
    Q_PROPERTY(bool Smooth MEMBER smooth)
    Q_PROPERTY(korvel::published::TScrollBarStyle Style MEMBER style)
    Q_PROPERTY(int ThumbSize MEMBER thumbSize)
    Q_PROPERTY(bool Tracking MEMBER tracking)
    Q_PROPERTY(bool Visible MEMBER visible)
public:
    using PublishedObject::PublishedObject;
    int buttonSize = 0;
    int color = clBtnHighlight;
    int increment = 8;
    int margin = 0;
    bool parentColor = true;
    int position = 0;
    int range = 0;
    int size = 0;
    bool smooth = false;
    TScrollBarStyle style = ssRegular;
    int thumbSize = 0;
    bool tracking = false;
    bool visible = true;
};

// The window's icon publishes nothing of its own.
class Icon final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TIcon")
public:
    using PublishedObject::PublishedObject;
};

}  // namespace korvel::published
