#pragma once
// Numbers and booleans read from a property without a QVariant, straight from its
// getter, where this build of Qt allows it: most reads a quest makes in a loop are of
// these. Elsewhere the same reads go through QMetaProperty::read.
#include <QMetaProperty>
#include <QObject>
#include <QtGlobal>

#include "luabind/qt/PropertyRegistry.h"

// A direct read calls the static meta-call that moc writes for the property's class,
// taken from QMetaObject's own data (QMetaObject::d), with the arguments of a
// ReadProperty call laid out as moc's code expects them. None of this is public API
// and a Qt release may change any of it, so it is built only for the Qt it was written
// and tested against (6.4); under any other Qt, or with KORVEL_PUBLIC_PROPERTY_READS,
// every read goes through QMetaProperty::read. Inline, as the bridge's fastest read
// is one of these.
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0) && \
    !defined(KORVEL_PUBLIC_PROPERTY_READS)
#define KORVEL_DIRECT_READS 1
#else
#define KORVEL_DIRECT_READS 0
#endif

namespace korvel::qt {

// Fills in property's getter for direct reads; leaves it empty where there are none.
void FindGetter(const QMetaProperty& meta, PublishedProperty& property);

// The properties ReadScalar reads: numbers held as int, unsigned or double, and
// booleans held as bool.
bool IsScalar(const PublishedProperty& property);

// A value ReadScalar gives: a boolean for the booleans, else a number.
struct Scalar {
    bool isBoolean = false;
    bool boolean = false;
    double number = 0;
};

// The value of a property IsScalar accepts; false when it could not be read.
bool ReadScalar(QObject* object, const PublishedProperty& property, Scalar& value) noexcept;

#if KORVEL_DIRECT_READS

namespace direct {

// A number or boolean as its getter writes it, in the property's own storage.
union GetterValue {
    int i;
    unsigned u;
    bool b;
    double d;
};

// metacall: that of the class declaring the property, with index its index there.
inline GetterValue CallGetter(PublishedProperty::Metacall metacall, QObject* object, int index) {
    GetterValue value{};
    int status = -1;
    void* argv[] = {&value, nullptr, &status};
    metacall(object, QMetaObject::ReadProperty, index, argv);
    return value;
}

// The object's own meta-call, for a property read by its index among all of the object's.
inline void ObjectMetacall(QObject* object, QMetaObject::Call call, int index, void** argv) {
    QMetaObject::metacall(object, call, index, argv);
}

}  // namespace direct

inline bool ReadScalar(QObject* object, const PublishedProperty& property, Scalar& value) noexcept {
    using Storage = PublishedProperty::Storage;
    const direct::GetterValue read =
        property.metacall
            ? direct::CallGetter(property.metacall, object, property.classIndex)
            : direct::CallGetter(direct::ObjectMetacall, object, property.meta.propertyIndex());
    value.isBoolean = property.storage == Storage::Bool;
    switch (property.storage) {
    case Storage::Int: value.number = read.i; break;
    case Storage::UInt: value.number = read.u; break;
    case Storage::Double: value.number = read.d; break;
    default: value.boolean = read.b; break;
    }
    return true;
}

#endif

}  // namespace korvel::qt
