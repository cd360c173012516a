/*
 * Gives the bridge tests a small tree of QObjects whose properties cover the value kinds that the
 * bridge converts. A Sample owns two SampleChild objects and a font through Qt parenting, and the
 * bridge reaches their values through the meta-object data that moc builds from the property
 * declarations. The setters for objects copy values into the objects already owned, so ownership
 * does not move when a script assigns a proxy. The defaults are part of the expected results, and
 * changing one changes what the tests must expect.
 */
#pragma once
// A published class with a property of every kind the bridge knows, for its tests.
#include <QByteArray>
#include <QChar>
#include <QVariant>

#include "luabind/qt/PublishedObject.h"

namespace korvel::test {

class SampleChild : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TSampleChild")
    Q_PROPERTY(int Value MEMBER value)
public:
    using PublishedObject::PublishedObject;
    // The Qt parent doubles as the parent control, so Parent of a Child proxy leads back to its
    // Sample.
    QObject* ParentControl() const override { return parent(); }
    // Only notes the request and leaves the Qt parent alone, so the Sample still owns and deletes
    // the child.
    void SetParentControl(QObject* container) override { movedTo = container; }
    int value = 0;
    QObject* movedTo = nullptr;
};

// Scripts see the class name TFont from the class info, not the C++ name.
class TFontLike : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TFont")
    Q_PROPERTY(int Size MEMBER size)
    Q_PROPERTY(QByteArray Name MEMBER name)
public:
    using PublishedObject::PublishedObject;
    // The font cases expect this 8 whenever an assignment must leave the size alone.
    int size = 8;
    QByteArray name = "Sans";
};

class Sample : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TSample")
public:
    enum SampleMode { mdOne, mdTwo, mdThree };
    // Registers the names with the meta-object, so that a value can be read and written by its
    // name.
    Q_ENUM(SampleMode)
    enum Option { opRed = 1, opGreen = 2, opBlue = 4 };
    // Each option is one bit, so a set is their sum: opRed with opBlue is 1 + 4 = 5. A new option
    // needs the next free bit.
    Q_DECLARE_FLAGS(SampleOptions, Option)
    Q_FLAG(SampleOptions)

private:
    // MEMBER makes a property readable and writable without accessors. Missing and Fixed have only
    // READ, which makes them read-only. The names with OnClick_ in front belong to the event
    // OnClick; OnPress has none, so that both cases can be tested.
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(char Letter MEMBER letter)
    Q_PROPERTY(QChar Wide MEMBER wide)
    Q_PROPERTY(bool Flag MEMBER flag)
    Q_PROPERTY(SampleMode Mode MEMBER mode)
    Q_PROPERTY(double Ratio MEMBER ratio)
    Q_PROPERTY(QByteArray Label MEMBER label)
    Q_PROPERTY(SampleOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(korvel::test::SampleChild* Child READ Child WRITE SetChild)
    Q_PROPERTY(korvel::test::SampleChild* Missing READ Missing)
    Q_PROPERTY(korvel::test::TFontLike* Font READ Font WRITE SetFont)
    Q_PROPERTY(qint64 Big MEMBER big)
    Q_PROPERTY(QVariant Anything MEMBER anything)
    Q_PROPERTY(int Fixed READ Fixed)
    Q_PROPERTY(korvel::qt::EventHandler OnClick MEMBER onClick)
    Q_PROPERTY(QByteArray OnClick_function MEMBER onClickFunction)
    Q_PROPERTY(QByteArray OnClick_FunctionName MEMBER onClickFunctionName)
    Q_PROPERTY(korvel::qt::EventHandler OnPress MEMBER onPress)

public:
    // All three get this as their parent, so they are deleted together with the Sample.
    explicit Sample(QObject* parent = nullptr) : PublishedObject(parent) {
        child = new SampleChild(this);
        font = new TFontLike(this);
        canvas = new SampleChild(this);
    }
    SampleChild* Child() const { return child; }
    // Copies the value and keeps the pointer. After a script assigns a canvas whose Value is 9,
    // Child is the same object as before and now holds 9.
    void SetChild(SampleChild* given) { child->value = given->value; }
    SampleChild* Missing() const { return nullptr; }
    TFontLike* Font() const { return font; }
    // Copies the size only; the name of the given font is not taken over.
    void SetFont(TFontLike* given) { font->size = given->size; }
    int Fixed() const { return 7; }
    SampleOptions Options() const { return options; }
    void SetOptions(SampleOptions given) { options = given; }
    // An override, not a property: the bridge gets the canvas through this virtual function.
    QObject* Canvas() const override { return canvas; }

    // Invokable, so the meta-object lists it and an event can refer to it by index.
    Q_INVOKABLE void OnLuaClick() { ++clicks; }

    int count = 0;
    char letter = 'a';
    QChar wide = QChar('b');
    bool flag = false;
    SampleMode mode = mdOne;
    double ratio = 0.5;
    QByteArray label;
    SampleOptions options = opRed;
    qint64 big = 0;
    QVariant anything;
    // The index -1 names no method, so a valid one can only come from a binding made by the test.
    qt::EventHandler onClick{true, -1};
    QByteArray onClickFunction;
    QByteArray onClickFunctionName;
    qt::EventHandler onPress{true, -1};
    int clicks = 0;
    SampleChild* child;
    TFontLike* font;
    SampleChild* canvas;
};

// A subclass: its own properties hide the ancestor's of the same name.
class SampleDerived : public Sample {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TSampleDerived")
    Q_PROPERTY(QByteArray count MEMBER countText)
public:
    using Sample::Sample;
    // A text where Sample has an integer, so a read shows at once which of the two properties was
    // found.
    QByteArray countText = "own";
};

}  // namespace korvel::test
