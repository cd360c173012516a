/*
 * Picks out the properties readable as plain numbers or booleans and prepares their reading. With
 * direct reads on, FindGetter stores the declaring class's meta-call; otherwise it stores nothing
 * and ReadScalar goes through QVariant.
 */
#include "luabind/qt/DirectReads.h"

#include <QVariant>

namespace korvel::qt {

bool IsScalar(const PublishedProperty& property) {
    using Storage = PublishedProperty::Storage;
    // Kind alone is not enough: storage decides how the value is read.
    const bool number =
        (property.kind == PropertyKind::Integer || property.kind == PropertyKind::Float) &&
        (property.storage == Storage::Int || property.storage == Storage::UInt ||
         property.storage == Storage::Double);
    return number || (property.IsBoolean() && property.storage == Storage::Bool);
}

#if KORVEL_DIRECT_READS

void FindGetter(const QMetaProperty& meta, PublishedProperty& property) {
    if (const QMetaObject* owner = meta.enclosingMetaObject()) {
        property.metacall = owner->d.static_metacall;
        // Counted within the declaring class, as its static meta-call expects, without inherited
        // properties.
        property.classIndex = meta.relativePropertyIndex();
    }
}

#else

void FindGetter(const QMetaProperty&, PublishedProperty&) {}

bool ReadScalar(QObject* object, const PublishedProperty& property, Scalar& value) noexcept try {
    const QVariant read = property.meta.read(object);
    value.isBoolean = property.storage == PublishedProperty::Storage::Bool;
    if (value.isBoolean)
        value.boolean = read.toBool();
    else
        value.number = read.toDouble();
    return true;
} catch (...) {
    // An exception leaving a noexcept function would end the program.
    return false;
}

#endif

}  // namespace korvel::qt
