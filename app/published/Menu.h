/*
 * Holds two script-facing Qt objects whose properties are, with one exception, bound straight to
 * public fields by MEMBER. A read or write through the property system therefore lands in the
 * field, and nothing here reacts to a change. The exception is Items, which has a getter only: it
 * leads from the menu to the one root item the menu creates for itself.
 */
#pragma once
// The window's menu: its commands are reached only through their shortcut keys, so
// the menu scripts see keeps what they give it.
#include <QByteArray>

#include "app/published/PublishedTypes.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::published {

// A property's name is the spelling looked up at run time, while the field behind it is for C++
// code. Renaming a field is harmless to scripts as long as its MEMBER entry follows; renaming the
// property is not.
class MenuItem final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TMenuItem")
    Q_PROPERTY(QByteArray Caption MEMBER caption)
    Q_PROPERTY(bool Checked MEMBER checked)
    Q_PROPERTY(bool Enabled MEMBER enabled)
    Q_PROPERTY(QByteArray Hint MEMBER hint)
    Q_PROPERTY(QByteArray Name MEMBER name)
    Q_PROPERTY(int ShortCut MEMBER shortCut)
    Q_PROPERTY(int Tag MEMBER tag)
    Q_PROPERTY(bool Visible MEMBER visible)
    Q_PROPERTY(korvel::qt::EventHandler OnClick MEMBER onClick)
public:
    using PublishedObject::PublishedObject;
    QByteArray caption;
    bool checked = false;
    bool enabled = true;
    QByteArray hint;
    QByteArray name;
    int shortCut = 0;
    int tag = 0;
    bool visible = true;
    qt::EventHandler onClick;
};

class MainMenu final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TMainMenu")
    Q_PROPERTY(korvel::published::TMenuAutoFlag AutoHotkeys MEMBER autoHotkeys)
    Q_PROPERTY(korvel::published::TMenuAutoFlag AutoLineReduction MEMBER autoLineReduction)
    Q_PROPERTY(bool AutoMerge MEMBER autoMerge)
    Q_PROPERTY(korvel::published::TBiDiMode BiDiMode MEMBER biDiMode)
    Q_PROPERTY(korvel::published::MenuItem* Items READ Items)
    Q_PROPERTY(QByteArray Name MEMBER name)
    Q_PROPERTY(bool OwnerDraw MEMBER ownerDraw)
    Q_PROPERTY(bool ParentBiDiMode MEMBER parentBiDiMode)
    Q_PROPERTY(int Tag MEMBER tag)
    Q_PROPERTY(korvel::qt::EventHandler OnChange MEMBER onChange)
public:
    // The root item is made together with the menu and receives it as parent, so Items() has an
    // object to return from the start.
    explicit MainMenu(QObject* parent) : PublishedObject(parent), items_(new MenuItem(this)) {}
    MenuItem* Items() const { return items_; }

    TMenuAutoFlag autoHotkeys = maAutomatic;
    TMenuAutoFlag autoLineReduction = maAutomatic;
    bool autoMerge = false;
    TBiDiMode biDiMode = bdLeftToRight;
    QByteArray name = "MainMenu1";
    bool ownerDraw = false;
    bool parentBiDiMode = true;
    int tag = 0;
    qt::EventHandler onChange;

private:
    // Set once in the constructor and never reassigned; having no WRITE accessor, the Items
    // property cannot replace it.
    MenuItem* items_;
};

}  // namespace korvel::published
