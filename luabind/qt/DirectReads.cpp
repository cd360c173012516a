#include "luabind/qt/DirectReads.h"

#include <QVariant>
#include <QtGlobal>

// A direct read calls the static meta-call that moc writes for the property's class,
// taken from QMetaObject's own data (QMetaObject::d), with the arguments of a
// ReadProperty call laid out as moc's code expects them. None of this is public API
// and a Qt release may change any of it, so it is built only for the Qt it was written
// and tested against (6.4); under any other Qt, or with KORVEL_PUBLIC_PROPERTY_READS,
// every read goes through QMetaProperty::read.
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0) && \
    !defined(KORVEL_PUBLIC_PROPERTY_READS)
#define KORVEL_DIRECT_READS 1
#else
#define KORVEL_DIRECT_READS 0
#endif

namespace korvel::qt {

bool IsScalar(const PublishedProperty& property) {
    using Storage = PublishedProperty::Storage;
    const bool number =
        (property.kind == PropertyKind::Integer || property.kind == PropertyKind::Float) &&
        (property.storage == Storage::Int || property.storage == Storage::UInt ||
         property.storage == Storage::Double);
    return number || (property.IsBoolean() && property.storage == Storage::Bool);
}

#if KORVEL_DIRECT_READS

namespace {

// A number or boolean as its getter writes it, in the property's own storage.
union GetterValue {
    int i;
    unsigned u;
    bool b;
    double d;
};

// metacall: that of the class declaring the property, with index its index there.
GetterValue CallGetter(PublishedProperty::Metacall metacall, QObject* object, int index) {
    GetterValue value{};
    int status = -1;
    void* argv[] = {&value, nullptr, &status};
    metacall(object, QMetaObject::ReadProperty, index, argv);
    return value;
}

// The object's own meta-call, for a property read by its index among all of the object's.
void ObjectMetacall(QObject* object, QMetaObject::Call call, int index, void** argv) {
    QMetaObject::metacall(object, call, index, argv);
}

}  // namespace

void FindGetter(const QMetaProperty& meta, PublishedProperty& property) {
    if (const QMetaObject* owner = meta.enclosingMetaObject()) {
        property.metacall = owner->d.static_metacall;
        property.classIndex = meta.relativePropertyIndex();
    }
}

bool ReadScalar(QObject* object, const PublishedProperty& property, double& number,
                bool& boolean) noexcept {
    using Storage = PublishedProperty::Storage;
    const GetterValue value =
        property.metacall ? CallGetter(property.metacall, object, property.classIndex)
                          : CallGetter(ObjectMetacall, object, property.meta.propertyIndex());
    switch (property.storage) {
    case Storage::Int: number = value.i; break;
    case Storage::UInt: number = value.u; break;
    case Storage::Double: number = value.d; break;
    default: boolean = value.b; break;
    }
    return true;
}

#else

void FindGetter(const QMetaProperty&, PublishedProperty&) {}

bool ReadScalar(QObject* object, const PublishedProperty& property, double& number,
                bool& boolean) noexcept try {
    const QVariant value = property.meta.read(object);
    if (property.IsBoolean())
        boolean = value.toBool();
    else
        number = value.toDouble();
    return true;
} catch (...) {
    return false;
}

#endif

}  // namespace korvel::qt
