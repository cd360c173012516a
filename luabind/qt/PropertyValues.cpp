/*
 * Moves values between Lua and Qt properties, choosing the way by the property's kind. A read goes
 * through ReadScalar where it can and otherwise through a QVariant, and leaves its result in the
 * member that the returned Read names. A write takes two steps: one of the Convert methods leaves
 * the value in value_, and WriteTo, to be called only after Status::Done, stores it in the object.
 * Failures put their text in the shared error_ and come back as a status, which the caller turns
 * into a Lua error.
 */
#include "luabind/qt/PropertyValues.h"

#include <cstdint>
#include <cstring>

#include "luabind/LuaUtils.h"
#include "luabind/qt/DirectReads.h"
#include "luabind/qt/ObjectProxies.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::qt {
namespace {

// Enumerations and sets keep an int in their storage.
int StoredOrdinal(const QVariant& value) {
    // A type of an int's size is read straight from the variant's storage; one of another size,
    // such as an enumeration based on char, goes through toInt.
    if (value.metaType().sizeOf() == int(sizeof(int)))
        return *static_cast<const int*>(value.constData());
    return value.toInt();
}

// Builds a variant that already has the property's own type. The bytes of ordinal fit only a type
// of an int's size, so for other sizes an int variant is converted instead.
QVariant OrdinalValue(QMetaType type, int ordinal) {
    if (type.sizeOf() == int(sizeof(int))) return QVariant(type, &ordinal);
    QVariant value(ordinal);
    value.convert(type);
    return value;
}

bool IsSetSeparator(char c) { return c == ',' || c == ' ' || c == ']' || c == '\0'; }

std::string_view NameOf(const QMetaEnum& values, int i) {
    const char* key = values.key(i);
    return key ? std::string_view(key) : std::string_view();
}

// The value of the name in values, ignoring case; -1 when there is none.
int ValueNamed(const QMetaEnum& values, std::string_view name) {
    for (int i = 0; i < values.keyCount(); ++i)
        if (EqualsIgnoringCase(NameOf(values, i), name)) return values.value(i);
    return -1;
}

// name followed by suffix, in buffer; empty when it does not fit.
std::string_view Joined(char (&buffer)[128], std::string_view name, std::string_view suffix) {
    // The result has a length and no ending zero, so all 128 bytes can hold text: 100 and 28
    // characters fit, 100 and 29 do not. It lasts only as long as buffer.
    if (name.size() + suffix.size() > sizeof buffer) return {};
    std::memcpy(buffer, name.data(), name.size());
    std::memcpy(buffer + name.size(), suffix.data(), suffix.size());
    return {buffer, name.size() + suffix.size()};
}

// A read or write that threw ran out of memory (bad_alloc is all that Qt and the
// standard library throw there): its message, in Lua's own words for that error, waits
// in error for the caller to raise once no C++ object is on its frame. error has room
// for it from the start (the bridge reserves it), so this allocates nothing.
template <typename Result>
Result OutOfMemory(std::string& error, Result failed) noexcept {
    error = "not enough memory";
    return failed;
}

}  // namespace

// Without a zero byte find gives npos, the largest size, and min keeps the whole text. The result
// shares the bytes of text and must not outlive them.
std::string_view UpToZero(std::string_view text) {
    return text.substr(0, std::min(text.size(), text.find('\0')));
}

// --- reading ---

PropertyValues::Read PropertyValues::ReadFrom(QObject* object, const PublishedClass& type,
                                              const PublishedProperty& property,
                                              std::string_view key) noexcept try {
    if (property.kind == PropertyKind::Method) return ReadEvent(object, type, property);
    if (property.kind == PropertyKind::Unsupported) {
        error_ = "Property not supported: ";
        error_ += key;
        return Read::Unsupported;
    }
    Scalar scalar;
    // ReadScalar may still decline a property that IsScalar accepts; the read then goes on to the
    // variant below. Of the two results copied, only the one the returned Read names has a
    // meaning.
    if (IsScalar(property) && ReadScalar(object, property, scalar)) {
        number_ = scalar.number;
        boolean_ = scalar.boolean;
        return scalar.isBoolean ? Read::Boolean : Read::Number;
    }
    return ReadVariant(property, property.meta.read(object));
} catch (...) {
    // An exception that left this noexcept function would end the program, so the handler covers
    // the whole body.
    return OutOfMemory(error_, Read::Failed);
}

// An event reads as the name of the function bound to it, where the class keeps one.
PropertyValues::Read PropertyValues::ReadEvent(QObject* object, const PublishedClass& type,
                                               const PublishedProperty& property) {
    char buffer[128];
    // For OnClick this looks up OnClick_FunctionName, in any letter case. Where that property is
    // missing or is no text, the event reads as nil, not as an error.
    const PublishedProperty* name = type.Find(Joined(buffer, property.meta.name(), "_FunctionName"));
    if (!name || name->kind != PropertyKind::String) return Read::Nil;
    text_ = name->meta.read(object).toByteArray();
    return Read::Text;
}

PropertyValues::Read PropertyValues::ReadVariant(const PublishedProperty& property,
                                                 const QVariant& value) {
    switch (property.kind) {
    case PropertyKind::Integer:
    case PropertyKind::Int64:
        // The 64-bit step keeps an unsigned 4294967295 positive. Lua gets a double, exact up to
        // 2^53, so an Int64 of 9007199254740993 arrives as 9007199254740992.
        number_ = static_cast<double>(value.toLongLong());
        return Read::Number;
    case PropertyKind::Char:
        number_ = static_cast<unsigned char>(value.value<char>());
        return Read::Number;
    case PropertyKind::WideChar:
        number_ = value.value<QChar>().unicode();
        return Read::Number;
    case PropertyKind::Float:
        number_ = value.toDouble();
        return Read::Number;
    case PropertyKind::String:
        text_ = value.toByteArray();
        return Read::Text;
    case PropertyKind::Enumeration:
        // Must come before the lookup by name: a bool property has no valid QMetaEnum, so
        // valueToKey would find nothing.
        if (property.IsBoolean()) {
            boolean_ = value.toBool();
            return Read::Boolean;
        }
        text_ = property.values.valueToKey(StoredOrdinal(value));
        return Read::Text;
    case PropertyKind::Set: {
        const int set = StoredOrdinal(value);
        text_ = "[";
        for (int i = 0; i < property.values.keyCount(); ++i) {
            const int element = property.values.value(i);
            // An element of value 0 would pass the mask test for every set, so it is left out; one
            // of several bits counts only when all of them are set. With a = 1, b = 2 and c = 4, a
            // stored 5 reads as "[a,c]" and 0 as "[]".
            if (element == 0 || (set & element) != element) continue;
            if (text_.size() > 1) text_ += ',';
            text_ += property.values.key(i);
        }
        text_ += ']';
        return Read::Text;
    }
    case PropertyKind::Class:
        object_ = proxies_.Known(value.value<QObject*>());
        if (!object_) return Read::Nil;
        return property.typeName == "TFont" ? Read::Font : Read::Object;
    default:
        return Read::Nil;
    }
}

// --- writing ---

PropertyValues::Status PropertyValues::Convert(lua_State* L, int index,
                                               const PublishedProperty& property) noexcept try {
    const std::string_view text = lua::TextView(L, index);
    switch (property.kind) {
    case PropertyKind::Integer:
        // Only the low 32 bits are kept: 4294967295 becomes -1, which has the same bits, and
        // 4294967296 becomes 0.
        value_ = QVariant(static_cast<int>(static_cast<std::uint32_t>(lua::ToInteger(L, index))));
        return Status::Done;
    case PropertyKind::Int64:
        value_ = QVariant(static_cast<qlonglong>(lua::ToInteger(L, index)));
        return Status::Done;
    case PropertyKind::Char:
        value_ = QVariant::fromValue(text.empty() ? '\0' : text[0]);
        return Status::Done;
    case PropertyKind::WideChar:
        // Widened as unsigned, so byte 0xE0 becomes U+00E0; a signed char would extend its sign to
        // U+FFE0.
        value_ = QVariant::fromValue(QChar(text.empty() ? 0 : static_cast<unsigned char>(text[0])));
        return Status::Done;
    case PropertyKind::Float:
        value_ = QVariant(static_cast<double>(lua_tonumber(L, index)));
        return Status::Done;
    case PropertyKind::String: {
        const std::string_view stored = UpToZero(text);
        value_ = QVariant(QByteArray(stored.data(), qsizetype(stored.size())));
        return Status::Done;
    }
    case PropertyKind::Enumeration:
        return ConvertEnumeration(L, index, property);
    case PropertyKind::Set:
        return ConvertSet(text, property);
    default:
        error_ = "Property not supported: ";
        error_ += property.typeName.constData();
        return Status::Failed;
    }
} catch (...) {
    return OutOfMemory(error_, Status::Failed);
}

PropertyValues::Status PropertyValues::ConvertEnumeration(lua_State* L, int index,
                                                          const PublishedProperty& property) {
    // A Lua boolean becomes a name first, so true, "True" and "TRUE" all suit a boolean property.
    // Only names match: an ordinal such as 2 is refused.
    const std::string_view name = lua_isboolean(L, index)
                                      ? (lua_toboolean(L, index) ? "True" : "False")
                                      : lua::TextView(L, index);
    if (property.IsBoolean()) {
        if (EqualsIgnoringCase(name, "True") || EqualsIgnoringCase(name, "False")) {
            value_ = QVariant(EqualsIgnoringCase(name, "True"));
            return Status::Done;
        }
    } else {
        // ValueNamed would not do here: its -1 could mean a missing name or an enumeration's own
        // value of -1.
        for (int i = 0; i < property.values.keyCount(); ++i) {
            if (EqualsIgnoringCase(NameOf(property.values, i), name)) {
                value_ = OrdinalValue(property.meta.metaType(), property.values.value(i));
                return Status::Done;
            }
        }
    }
    error_ = "Invalid property element: ";
    error_ += UpToZero(name);
    return Status::ConversionFailed;
}

// "[a,b]", "a, b" and "a b" alike: leading spaces and "[" are skipped, names end at a
// comma, a space or "]".
PropertyValues::Status PropertyValues::ConvertSet(std::string_view text,
                                                  const PublishedProperty& property) {
    // Elements are joined by or, so order and repeats do not matter. With a = 1 and b = 2, "[a,b]"
    // skips the bracket, adds 1, steps over the comma, adds 2 and steps over "]", giving 3; "[]"
    // and empty text give 0.
    int set = 0;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '[')) ++i;
    while (i < text.size() && text[i] != '\0') {
        if (IsSetSeparator(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsSetSeparator(text[i])) ++i;
        const std::string_view name = text.substr(start, i - start);
        const int element = ValueNamed(property.values, name);
        if (element < 0) {
            error_ = "Invalid property element: ";
            error_ += name;
            return Status::ConversionFailed;
        }
        set |= element;
    }
    value_ = OrdinalValue(property.meta.metaType(), set);
    return Status::Done;
}

PropertyValues::Status PropertyValues::ConvertObject(void* handle,
                                                     const PublishedProperty& property) noexcept try {
    QObject* given = proxies_.Known(handle);
    const QByteArray wanted = property.typeName;
    if (!given) {
        error_ = "Cannot assign a nil to a " + wanted.toStdString();
        return Status::Failed;
    }
    if (property.objectType && !given->metaObject()->inherits(property.objectType)) {
        error_ = "Cannot assign a " + PublishedClassName(*given->metaObject()).toStdString() +
                 " to a " + wanted.toStdString();
        return Status::Failed;
    }
    // The variant copies the pointer found at the address given. moc requires QObject to be the
    // first base, so a QObject* and a pointer to the derived class hold the same address.
    value_ = QVariant(property.meta.metaType(), &given);
    return Status::Done;
} catch (...) {
    return OutOfMemory(error_, Status::Failed);
}

// An event is bound through a string property named after it ("OnClick_function"):
// the value's text goes there, and the event calls the published method "OnLuaClick"
// when the class has one. Without such a property any value clears the event.
PropertyValues::Status PropertyValues::ConvertEvent(lua_State* L, int index, QObject* object,
                                                    const PublishedClass& type,
                                                    const PublishedProperty& property) noexcept try {
    const std::string_view name = property.meta.name();
    char buffer[128];
    const PublishedProperty* function = type.Find(Joined(buffer, name, "_function"));
    EventHandler handler;
    if (function && function->kind == PropertyKind::String) {
        const std::string_view text = UpToZero(lua::TextView(L, index));
        function->meta.write(object, QVariant(QByteArray(text.data(), qsizetype(text.size()))));
        // substr(2) throws on a shorter name, and the handler below would report that as a lack of
        // memory.
        if (name.size() >= 2) {
            char method[128];
            const std::string_view lua = Joined(method, name.substr(0, 2), "Lua");
            char full[128];
            // Put together in two steps, "On" with "Lua" and then "OnLua" with "Click", each in
            // its own buffer because memcpy must not overlap.
            const int found = type.FindMethod(Joined(full, lua, name.substr(2)));
            if (found >= 0) handler = {true, found};
        }
    }
    // Without a matching method the handler keeps its defaults, false and -1, even when the
    // function's name was stored above.
    value_ = QVariant::fromValue(handler);
    return Status::Done;
} catch (...) {
    return OutOfMemory(error_, Status::Failed);
}

PropertyValues::Status PropertyValues::WriteTo(QObject* object,
                                               const PublishedProperty& property) noexcept try {
    // Tested after the conversion, so a value that does not convert is reported as such even for a
    // read-only property.
    if (!property.meta.isWritable()) {
        error_ = "Property is read only: ";
        error_ += property.meta.name();
        return Status::Failed;
    }
    property.meta.write(object, value_);
    value_.clear();
    return Status::Done;
} catch (...) {
    return OutOfMemory(error_, Status::Failed);
}

}  // namespace korvel::qt
