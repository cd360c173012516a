#pragma once
// The host objects that scripts reach through wrapper tables. Each is a QObject whose
// Q_PROPERTYs are its published properties, named as scripts name them; the class name
// scripts see is the class info "ClassName" (the C++ name when there is none).
#include <QMetaType>
#include <QObject>

namespace korvel::qt {

// The value of an event property: whether the object has a handler for the event, and
// the published method it is bound to (-1: the object's own handler).
struct EventHandler {
    bool assigned = false;
    int method = -1;
    bool operator==(const EventHandler&) const = default;
};

class PublishedObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TPersistent")
public:
    using QObject::QObject;

    // For controls: the container the control sits in; nothing for a top-level window
    // and for objects that are no controls.
    virtual QObject* ParentControl() const { return nullptr; }
    // Moves a control into container; objects that are no controls, and the window,
    // which stays a window of its own, keep their place.
    virtual void SetParentControl(QObject* container) {}
    // The drawing surface of a window; nothing for other objects.
    virtual QObject* Canvas() const { return nullptr; }
};

}  // namespace korvel::qt

Q_DECLARE_METATYPE(korvel::qt::EventHandler)
