#pragma once
// Numbers and booleans read from a property without a QVariant, straight from its
// getter, where this build of Qt allows it: most reads a quest makes in a loop are of
// these. Elsewhere the same reads go through QMetaProperty::read.
#include <QMetaProperty>
#include <QObject>

#include "luabind/qt/PropertyRegistry.h"

namespace korvel::qt {

// Fills in property's getter for direct reads; leaves it empty where there are none.
void FindGetter(const QMetaProperty& meta, PublishedProperty& property);

// The properties ReadScalar reads: numbers held as int, unsigned or double, and
// booleans held as bool.
bool IsScalar(const PublishedProperty& property);

// The value of a property IsScalar accepts, into boolean for booleans and into number
// for the others; false when it could not be read.
bool ReadScalar(QObject* object, const PublishedProperty& property, double& number,
                bool& boolean) noexcept;

}  // namespace korvel::qt
