#pragma once
// What the bridge knows of each class of published object: its name and its
// properties with their kinds, found by name ignoring ASCII letter case, the class's
// own first and then each ancestor's. Built once per class from Qt's meta-object and
// kept, so a lookup is one hash probe.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QByteArray>
#include <QMetaEnum>
#include <QMetaProperty>

namespace korvel::qt {

enum class PropertyKind {
    Integer,      // int, unsigned, short, long
    Char,         // char: reads as its code
    WideChar,     // QChar
    Enumeration,  // Q_ENUM types and bool (type name "Boolean": False, True)
    Float,        // double, float
    String,       // QByteArray: text in the quests' code page
    Set,          // Q_FLAG types: a set over an enumeration of at most 32 names
    Class,        // a pointer to a published object
    Method,       // EventHandler: an event
    Int64,        // qint64, quint64
    Unsupported,  // anything else (QVariant, QString, structures, lists)
};

struct PublishedProperty {
    // How a value of the property's type is laid out, for a read without a QVariant.
    enum class Storage { Other, Int, UInt, Bool, Double, Ordinal };

    QMetaProperty meta;
    Storage storage = Storage::Other;
    // The getter's way in for a direct read (DirectReads), found once: the class's own
    // meta-call function and the property's index within its class; none where reads
    // go through QMetaProperty::read.
    using Metacall = void (*)(QObject*, QMetaObject::Call, int, void**);
    Metacall metacall = nullptr;
    int classIndex = -1;
    PropertyKind kind = PropertyKind::Unsupported;
    // "Boolean" for bool, the published class name for objects, else Qt's type name.
    QByteArray typeName;
    // The value names of enumerations and sets, in ordinal order.
    QMetaEnum values;
    // The class an object property holds.
    const QMetaObject* objectType = nullptr;

    bool IsBoolean() const { return kind == PropertyKind::Enumeration && !values.isValid(); }
};

// ASCII letter case only: the names are ASCII, and the quests' Cyrillic letters must
// not fold into them.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

class PublishedClass {
public:
    explicit PublishedClass(const QMetaObject& meta);

    const QByteArray& name() const { return name_; }
    const std::vector<PublishedProperty>& properties() const { return properties_; }
    const PublishedProperty* Find(std::string_view name) const;
    // A published method (a slot or Q_INVOKABLE) of that name, or -1.
    int FindMethod(std::string_view name) const;

private:
    struct FoldedHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>()(s);
        }
    };
    const QMetaObject& meta_;
    QByteArray name_;
    std::vector<PublishedProperty> properties_;
    std::unordered_map<std::string, int, FoldedHash, std::equal_to<>> byName_;
};

// The class name scripts see for a meta-object.
QByteArray PublishedClassName(const QMetaObject& meta);

class PropertyRegistry {
public:
    const PublishedClass& ClassOf(const QMetaObject& meta);

private:
    std::unordered_map<const QMetaObject*, std::unique_ptr<PublishedClass>> classes_;
    // The last class asked for: scripts mostly touch one object many times in a row.
    const QMetaObject* lastMeta_ = nullptr;
    const PublishedClass* lastClass_ = nullptr;
};

}  // namespace korvel::qt
