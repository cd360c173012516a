#include "luabind/qt/PropertyRegistry.h"

#include <QObject>

#include "luabind/qt/DirectReads.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::qt {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = Lower(c);
    return folded;
}

// An enumeration counts as Ordinal only when it is as large as an int; a narrower or wider one
// stays Other, as does every type without a layout of its own in Storage. Flag types are
// enumerations to Qt too, so they pass the same size test.
PublishedProperty::Storage StorageOf(const QMetaProperty& meta) {
    using Storage = PublishedProperty::Storage;
    const QMetaType type = meta.metaType();
    if (meta.isEnumType()) return type.sizeOf() == int(sizeof(int)) ? Storage::Ordinal : Storage::Other;
    switch (type.id()) {
    case QMetaType::Int: return Storage::Int;
    case QMetaType::UInt: return Storage::UInt;
    case QMetaType::Bool: return Storage::Bool;
    case QMetaType::Double: return Storage::Double;
    default: return Storage::Other;
    }
}

PublishedProperty Describe(const QMetaProperty& meta) {
    PublishedProperty property;
    property.storage = StorageOf(meta);
    FindGetter(meta, property);
    property.meta = meta;
    const QMetaType type = meta.metaType();
    property.typeName = type.name();
    if (meta.isFlagType()) {
        property.kind = PropertyKind::Set;
        property.values = meta.enumerator();
        return property;
    }
    if (meta.isEnumType()) {
        property.kind = PropertyKind::Enumeration;
        property.values = meta.enumerator();
        return property;
    }
    if (type.flags() & QMetaType::PointerToQObject) {
        property.kind = PropertyKind::Class;
        property.objectType = type.metaObject();
        if (property.objectType) property.typeName = PublishedClassName(*property.objectType);
        return property;
    }
    if (type == QMetaType::fromType<EventHandler>()) {
        property.kind = PropertyKind::Method;
        return property;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        property.kind = PropertyKind::Enumeration;
        property.typeName = "Boolean";
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        property.kind = PropertyKind::Integer;
        break;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        property.kind = PropertyKind::Char;
        break;
    case QMetaType::QChar:
        property.kind = PropertyKind::WideChar;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        property.kind = PropertyKind::Float;
        break;
    case QMetaType::QByteArray:
        property.kind = PropertyKind::String;
        break;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        property.kind = PropertyKind::Int64;
        break;
    default:
        property.kind = PropertyKind::Unsupported;
        break;
    }
    return property;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

QByteArray PublishedClassName(const QMetaObject& meta) {
    // Qt searches the ancestors' class infos as well, so a class that declares no "ClassName" of
    // its own gets the nearest ancestor's.
    const int info = meta.indexOfClassInfo("ClassName");
    if (info >= 0) return meta.classInfo(info).value();
    return meta.className();
}

PublishedClass::PublishedClass(const QMetaObject& meta)
    : meta_(meta), name_(PublishedClassName(meta)) {
    // The class's own properties first, then each ancestor's, so a name the class
    // publishes again hides its ancestor's. QObject's own are not published.
    for (const QMetaObject* m = &meta; m && m != &QObject::staticMetaObject; m = m->superClass()) {
        // propertyCount includes the inherited properties, so starting at the offset visits only
        // those that m itself declares.
        for (int i = m->propertyOffset(); i < m->propertyCount(); ++i) {
            const QMetaProperty property = m->property(i);
            // The index stored is the position the next push_back fills: with three properties
            // kept, the fourth gets 3. A name already present makes emplace fail and nothing is
            // pushed, which keeps indices and vector in step.
            if (byName_.emplace(Folded(property.name()), int(properties_.size())).second)
                properties_.push_back(Describe(property));
        }
    }
}

// Folds into a buffer on the stack and probes with a view of it, so a lookup allocates nothing; a
// name of exactly 64 characters still fits. The pointer returned stays valid as long as the class
// does, since properties_ is filled in the constructor only.
const PublishedProperty* PublishedClass::Find(std::string_view name) const {
    char folded[64];
    if (name.size() > sizeof folded) return nullptr;  // longer than any published name
    for (std::size_t i = 0; i < name.size(); ++i) folded[i] = Lower(name[i]);
    auto found = byName_.find(std::string_view(folded, name.size()));
    return found == byName_.end() ? nullptr : &properties_[found->second];
}

// The index returned is absolute, counting inherited methods. Indices run from the ancestors down
// to the class itself, so of several public methods with one name the ancestor's, or the first
// declared, is found.
int PublishedClass::FindMethod(std::string_view name) const {
    for (int i = QObject::staticMetaObject.methodCount(); i < meta_.methodCount(); ++i) {
        const QMetaMethod method = meta_.method(i);
        if (method.access() == QMetaMethod::Public &&
            EqualsIgnoringCase(std::string_view(method.name().constData(), method.name().size()), name))
            return i;
    }
    return -1;
}

const PublishedClass& PropertyRegistry::ClassOf(const QMetaObject& meta) {
    if (&meta == lastMeta_) return *lastClass_;
    auto& entry = classes_[&meta];
    // The map holds pointers, so a rehash moves no PublishedClass, and references handed out
    // earlier as well as lastClass_ stay valid.
    if (!entry) entry = std::make_unique<PublishedClass>(meta);
    lastMeta_ = &meta;
    lastClass_ = entry.get();
    return *entry;
}

}  // namespace korvel::qt
