#include "luabind/qt/LuaProperties.h"

#include <cstring>

#include "luabind/LuaUtils.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::qt {
namespace {

int BridgeIndex(lua_State* L) {
    return static_cast<QtObjectBridge*>(lua::ClosureState(L))->Index(L);
}

int BridgeNewIndex(lua_State* L) {
    return static_cast<QtObjectBridge*>(lua::ClosureState(L))->NewIndex(L);
}

// Up to the first zero byte, as a text of the host's ends there.
std::string_view UpToZero(std::string_view text) {
    return text.substr(0, std::min(text.size(), text.find('\0')));
}

// Enumerations and sets keep an int in their storage.
int StoredOrdinal(const QVariant& value) {
    if (value.metaType().sizeOf() == int(sizeof(int)))
        return *static_cast<const int*>(value.constData());
    return value.toInt();
}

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

// name followed by suffix, in buffer; empty when it does not fit.
std::string_view Joined(char (&buffer)[128], std::string_view name, std::string_view suffix) {
    if (name.size() + suffix.size() > sizeof buffer) return {};
    std::memcpy(buffer, name.data(), name.size());
    std::memcpy(buffer + name.size(), suffix.data(), suffix.size());
    return {buffer, name.size() + suffix.size()};
}

// A read or write that threw ran out of memory (bad_alloc is all that Qt and the
// standard library throw there): its message, in Lua's own words for that error, waits
// in the bridge's error_ for the caller to raise once no C++ object is on its frame.
// error_ has room for it from the start, so this allocates nothing.
template <typename Result>
Result OutOfMemory(std::string& error, Result failed) noexcept {
    error = "not enough memory";
    return failed;
}

}  // namespace

// The room for the out-of-memory message is taken now: an assignment that fits its
// capacity allocates nothing, and the capacity never shrinks.
QtObjectBridge::QtObjectBridge(QObject& root) : root_(root) { error_.reserve(64); }

QObject* QtObjectBridge::Known(void* handle) noexcept {
    if (handle == &root_) return &root_;
    if (!handle) return nullptr;
    if (objects_.count(handle)) return static_cast<QObject*>(handle);
    try {
        // Objects a proxy may reach: the root and its published children. Each is
        // forgotten as it goes, so a handle never reaches a destroyed object.
        auto adopt = [this](QObject* object) {
            if (objects_.insert(object).second)
                QObject::connect(object, &QObject::destroyed, &watcher_,
                                 [this, object] {
                                     objects_.erase(object);
                                     for (FastRead& entry : fastReads_) entry = FastRead();
                                 });
        };
        adopt(&root_);
        for (PublishedObject* child : root_.findChildren<PublishedObject*>()) adopt(child);
    } catch (...) {
        return nullptr;
    }
    return objects_.count(handle) ? static_cast<QObject*>(handle) : nullptr;
}

QObject* QtObjectBridge::ObjectAt(lua_State* L, int index) noexcept {
    index = lua::AbsIndex(L, index);
    if (!lua_istable(L, index)) return nullptr;
    void* handle = lua::RawGetUserData(L, index, lua::kHandleField);
    return Known(handle);
}

QObject* QtObjectBridge::SelfObject(lua_State* L) noexcept {
    return Known(lua_touserdata(L, lua_upvalueindex(2)));
}

const PublishedProperty* QtObjectBridge::FindProperty(const PublishedClass& type,
                                                      std::string_view key) noexcept {
    if (key.size() > sizeof(KeyEntry::copy)) return type.Find(key);
    KeyEntry& entry = keys_[(reinterpret_cast<std::uintptr_t>(key.data()) >> 4) & 63];
    if (entry.text == key.data() && entry.type == &type && entry.size == key.size() &&
        std::memcmp(entry.copy, key.data(), key.size()) == 0)
        return entry.property;
    entry.text = key.data();
    entry.type = &type;
    entry.size = key.size();
    std::memcpy(entry.copy, key.data(), key.size());
    entry.property = type.Find(key);
    return entry.property;
}

void QtObjectBridge::Attach(lua_State* L, int index) {
    AttachTo(L, index, &root_);
}

// Each proxy's metamethods carry the object it was made for, so a read finds it
// without asking the table, and a handle field a script rewrites points them nowhere.
void QtObjectBridge::AttachTo(lua_State* L, int index, QObject* object) {
    index = lua::AbsIndex(L, index);
    if (!lua_getmetatable(L, index)) {
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setmetatable(L, index);
    }
    const lua_CFunction methods[] = {BridgeIndex, BridgeNewIndex};
    const char* const events[] = {"__index", "__newindex"};
    for (int i = 0; i < 2; ++i) {
        lua_pushlightuserdata(L, this);
        lua_pushlightuserdata(L, object);
        lua_pushcclosure(L, methods[i], 2);
        lua_setfield(L, -2, events[i]);
    }
    lua_pop(L, 1);
}

const PublishedClass* QtObjectBridge::ClassOf(QObject* object) noexcept {
    try {
        return &registry_.ClassOf(*object->metaObject());
    } catch (...) {
        return nullptr;
    }
}

QObject* QtObjectBridge::FontOf(QObject* object, const PublishedClass& type) noexcept {
    const PublishedProperty* font = type.Find("Font");
    if (!font || font->kind != PropertyKind::Class) return nullptr;
    try {
        return Known(font->meta.read(object).value<QObject*>());
    } catch (...) {
        return nullptr;
    }
}

void QtObjectBridge::RaiseError(lua_State* L) {
    lua::RaiseError(L, error_);
}

void QtObjectBridge::PushProxy(lua_State* L, QObject* object) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    lua::SetFieldUserData(L, -1, lua::kHandleField, object);
    AttachTo(L, -1, object);
}

void QtObjectBridge::PushFontProxy(lua_State* L, QObject* font) {
    PushProxy(L, font);
    if (!font) return;
    lua_pushnumber(L, 1);
    lua_pushstring(L, "n");
    lua_rawset(L, -3);
}

// --- reading ---

namespace {

bool SameText(const char* a, const char* b, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

template <std::size_t kSlots>
std::size_t SlotOf(const char* text) {
    static_assert((kSlots & (kSlots - 1)) == 0);
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(text);
    return static_cast<std::size_t>(address >> 4) % kSlots;
}

// A number or boolean as its getter writes it, in the property's own storage: read so,
// without a QVariant. Storage Int, UInt and Double hold numbers, Bool the booleans.
union GetterValue {
    int i;
    unsigned u;
    bool b;
    double d;
};

bool HoldsNumber(PublishedProperty::Storage storage) {
    using Storage = PublishedProperty::Storage;
    return storage == Storage::Int || storage == Storage::UInt || storage == Storage::Double;
}

// metacall: that of the class declaring the property, with index its index there.
GetterValue CallGetter(QMetaObject::Data::StaticMetacallFunction metacall, QObject* object,
                       int index) {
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

double NumberIn(const GetterValue& value, PublishedProperty::Storage storage) {
    switch (storage) {
    case PublishedProperty::Storage::Int: return value.i;
    case PublishedProperty::Storage::UInt: return value.u;
    default: return value.d;
    }
}

}  // namespace

int QtObjectBridge::Index(lua_State* L) noexcept {
    // Reads in loops come here first, so it asks Lua as little as it can: the key's
    // text (empty for a value that is neither a string nor a number) and the object.
    std::size_t size = 0;
    const char* text = lua_tolstring(L, 2, &size);
    if (!text) text = "";
    void* handle = lua_touserdata(L, lua_upvalueindex(2));  // the object (AttachTo)
    // A number or boolean read of the same object under the same key as before.
    const FastRead& fast = fastReads_[SlotOf<kFastSlots>(text)];
    if (fast.handle == handle && fast.text == text && fast.size == size &&
        SameText(fast.copy, text, size)) {
        const GetterValue value =
            CallGetter(fast.metacall, static_cast<QObject*>(handle), fast.classIndex);
        if (HoldsNumber(fast.storage))
            lua_pushnumber(L, NumberIn(value, fast.storage));
        else
            lua_pushboolean(L, value.b);
        return 1;
    }
    const std::string_view key(text, size);
    if (QObject* object = Known(handle)) {
        if (const PublishedClass* type = ClassOf(object)) {
            if (const PublishedProperty* property = FindProperty(*type, key)) {
                RememberFastRead(handle, key, *property);
                return PushProperty(L, object, *type, *property, key);
            }
            if (EqualsIgnoringCase(key, "classname")) {
                lua_pushlstring(L, type->name().constData(), type->name().size());
                return 1;
            }
            auto* published = qobject_cast<PublishedObject*>(object);
            if (published && EqualsIgnoringCase(key, "parent")) {
                PushProxy(L, Known(published->ParentControl()));
                return 1;
            }
            if (published && EqualsIgnoringCase(key, "canvas")) {
                PushProxy(L, Known(published->Canvas()));
                return 1;
            }
        }
    }
    if (!lua_istable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushlstring(L, key.data(), UpToZero(key).size());
    lua_rawget(L, 1);
    return 1;
}

void QtObjectBridge::RememberFastRead(void* handle, std::string_view key,
                                      const PublishedProperty& property) noexcept {
    using Storage = PublishedProperty::Storage;
    const bool number = (property.kind == PropertyKind::Integer ||
                         property.kind == PropertyKind::Float) &&
                        HoldsNumber(property.storage);
    const bool boolean = property.IsBoolean() && property.storage == Storage::Bool;
    if (!(number || boolean) || !property.metacall || key.size() > sizeof(FastRead::copy)) return;
    FastRead& entry = fastReads_[SlotOf<kFastSlots>(key.data())];
    entry.handle = handle;
    entry.text = key.data();
    entry.size = key.size();
    std::memcpy(entry.copy, key.data(), key.size());
    entry.metacall = property.metacall;
    entry.classIndex = property.classIndex;
    entry.storage = property.storage;
}

int QtObjectBridge::PushProperty(lua_State* L, QObject* object, const PublishedClass& type,
                                 const PublishedProperty& property, std::string_view key) {
    switch (ReadProperty(object, type, property, key)) {
    case Read::Number:
        lua_pushnumber(L, number_);
        return 1;
    case Read::Boolean:
        lua_pushboolean(L, boolean_);
        return 1;
    case Read::Text:
        lua_pushlstring(L, text_.constData(), text_.size());
        return 1;
    case Read::Object:
        PushProxy(L, object_);
        return 1;
    case Read::Font:
        PushFontProxy(L, object_);
        return 1;
    case Read::Nil:
        lua_pushnil(L);
        return 1;
    case Read::Unsupported:
    case Read::Failed:
        break;
    }
    RaiseError(L);
}

QtObjectBridge::Read QtObjectBridge::ReadProperty(QObject* object, const PublishedClass& type,
                                                  const PublishedProperty& property,
                                                  std::string_view key) noexcept try {
    switch (property.kind) {
    case PropertyKind::Method: {
        // An event reads as the name of the function bound to it, where the class
        // keeps one.
        char buffer[128];
        const PublishedProperty* name =
            type.Find(Joined(buffer, property.meta.name(), "_FunctionName"));
        if (!name || name->kind != PropertyKind::String) return Read::Nil;
        text_ = name->meta.read(object).toByteArray();
        return Read::Text;
    }
    case PropertyKind::Unsupported:
        error_ = "Property not supported: ";
        error_ += key;
        return Read::Unsupported;
    default:
        break;
    }
    if (ReadFast(object, property)) return property.IsBoolean() ? Read::Boolean : Read::Number;
    const QVariant value = property.meta.read(object);
    switch (property.kind) {
    case PropertyKind::Integer:
    case PropertyKind::Int64:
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
            if (element == 0 || (set & element) != element) continue;
            if (text_.size() > 1) text_ += ',';
            text_ += property.values.key(i);
        }
        text_ += ']';
        return Read::Text;
    }
    case PropertyKind::Class:
        object_ = Known(value.value<QObject*>());
        if (!object_) return Read::Nil;
        return property.typeName == "TFont" ? Read::Font : Read::Object;
    default:
        return Read::Nil;
    }
} catch (...) {
    return OutOfMemory(error_, Read::Failed);
}

// Numbers and booleans straight from the property's getter into a value of its own
// type, without a QVariant: most reads a quest makes in a loop are of these.
bool QtObjectBridge::ReadFast(QObject* object, const PublishedProperty& property) noexcept {
    using Storage = PublishedProperty::Storage;
    if (property.kind != PropertyKind::Integer && property.kind != PropertyKind::Float &&
        !property.IsBoolean())
        return false;
    if (!HoldsNumber(property.storage) && property.storage != Storage::Bool) return false;
    const GetterValue value =
        property.metacall ? CallGetter(property.metacall, object, property.classIndex)
                          : CallGetter(ObjectMetacall, object, property.meta.propertyIndex());
    if (HoldsNumber(property.storage))
        number_ = NumberIn(value, property.storage);
    else
        boolean_ = value.b;
    return true;
}

// --- writing ---

int QtObjectBridge::NewIndex(lua_State* L) noexcept {
    lua_settop(L, 3);
    if (!lua_istable(L, 1)) return 0;
    const std::string_view key = lua::TextView(L, 2);
    QObject* object = SelfObject(L);
    const PublishedClass* type = object ? ClassOf(object) : nullptr;
    if (type && lua_istable(L, 3)) {
        if (key == "_") {
            AssignTable(L, object, 3);
            return 0;
        }
        // A font proxy given whole is a font to copy, as for any object property.
        if (EqualsIgnoringCase(key, "font") && !ObjectAt(L, 3)) {
            if (QObject* font = FontOf(object, *type)) {
                AssignTable(L, font, 3);
                return 0;
            }
        }
    }
    if (type) {
        if (const PublishedProperty* property = FindProperty(*type, key)) {
            if (SetProperty(L, 3, object, *type, *property) == Status::ConversionFailed)
                RaiseError(L);
            return 0;
        }
    }
    if (EqualsIgnoringCase(key, "parent")) {
        lua_getfield(L, 3, lua::kHandleField);  // a value that is no table raises here
        QObject* container = Known(lua_touserdata(L, -1));
        lua_pop(L, 1);
        if (auto* control = qobject_cast<PublishedObject*>(object))
            control->SetParentControl(container);
        return 0;
    }
    lua_pushlstring(L, key.data(), UpToZero(key).size());
    switch (lua_type(L, 3)) {
    case LUA_TSTRING: {
        std::size_t size = 0;
        const char* text = lua_tolstring(L, 3, &size);
        lua_pushlstring(L, text, UpToZero({text, size}).size());
        break;
    }
    case LUA_TUSERDATA:
    case LUA_TTHREAD:
        error_ = "Property not found: ";
        error_ += key;
        RaiseError(L);
    default:  // nil removes the field; booleans, numbers, tables and functions stay as they are
        lua_pushvalue(L, 3);
        break;
    }
    lua_rawset(L, 1);
    return 0;
}

void QtObjectBridge::SetPropertyFromLua(lua_State* L, int index, QObject* object,
                                        const PublishedProperty& property) {
    const PublishedClass* type = ClassOf(object);
    if (!type) return;
    if (SetProperty(L, lua::AbsIndex(L, index), object, *type, property) ==
        Status::ConversionFailed)
        RaiseError(L);
}

bool QtObjectBridge::AssignFromTable(lua_State* L, QObject* object, int index) {
    return AssignTable(L, object, index);
}

bool QtObjectBridge::AssignTable(lua_State* L, QObject* object, int index) {
    index = lua::AbsIndex(L, index);
    if (!lua_istable(L, index)) return false;
    const PublishedClass* type = ClassOf(object);
    lua_pushnil(L);
    while (lua_next(L, index)) {
        const int value = lua_gettop(L);
        // The key's text is read from a copy: turning the traversal's own key into a
        // string would end lua_next.
        lua_pushvalue(L, -2);
        const std::string_view key = lua::TextView(L, -1);
        const PublishedProperty* property = type ? type->Find(key) : nullptr;
        if (!property) {
            error_ = "Property not found: ";
            error_ += key;
            RaiseError(L);
        }
        if (property->kind == PropertyKind::Class && property->typeName == "TFont" &&
            !ObjectAt(L, value)) {
            if (QObject* font = FontOf(object, *type)) AssignTable(L, font, value);
        } else if (SetProperty(L, value, object, *type, *property) == Status::ConversionFailed) {
            lua_settop(L, value - 2);
            return true;
        }
        lua_settop(L, value - 1);  // the key, for the next step of the traversal
    }
    return true;
}

QtObjectBridge::Status QtObjectBridge::SetProperty(lua_State* L, int index, QObject* object,
                                                   const PublishedClass& type,
                                                   const PublishedProperty& property) {
    Status status;
    if (property.kind == PropertyKind::Class) {
        lua_getfield(L, index, lua::kHandleField);  // a value that is no table raises here
        void* handle = lua_touserdata(L, -1);
        lua_pop(L, 1);
        status = ConvertObject(handle, property);
    } else if (property.kind == PropertyKind::Method) {
        status = ConvertEvent(L, index, object, type, property);
    } else {
        status = ConvertValue(L, index, property);
    }
    if (status == Status::Done) status = WriteValue(object, property);
    if (status == Status::Failed) RaiseError(L);
    return status;
}

QtObjectBridge::Status QtObjectBridge::ConvertValue(lua_State* L, int index,
                                                    const PublishedProperty& property) noexcept try {
    const std::string_view text = lua::TextView(L, index);
    switch (property.kind) {
    case PropertyKind::Integer:
        value_ = QVariant(static_cast<int>(static_cast<std::uint32_t>(lua::ToInteger(L, index))));
        return Status::Done;
    case PropertyKind::Int64:
        value_ = QVariant(static_cast<qlonglong>(lua::ToInteger(L, index)));
        return Status::Done;
    case PropertyKind::Char:
        value_ = QVariant::fromValue(text.empty() ? '\0' : text[0]);
        return Status::Done;
    case PropertyKind::WideChar:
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
    case PropertyKind::Enumeration: {
        const std::string_view name =
            lua_isboolean(L, index) ? (lua_toboolean(L, index) ? "True" : "False") : text;
        if (property.IsBoolean()) {
            if (EqualsIgnoringCase(name, "True") || EqualsIgnoringCase(name, "False")) {
                value_ = QVariant(EqualsIgnoringCase(name, "True"));
                return Status::Done;
            }
        } else {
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
    case PropertyKind::Set: {
        // "[a,b]", "a, b" and "a b" alike: leading spaces and "[" are skipped, names
        // end at a comma, a space or "]".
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
            int element = -1;
            for (int k = 0; k < property.values.keyCount() && element < 0; ++k)
                if (EqualsIgnoringCase(NameOf(property.values, k), name))
                    element = property.values.value(k);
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
    default:
        error_ = "Property not supported: ";
        error_ += property.typeName.constData();
        return Status::Failed;
    }
} catch (...) {
    return OutOfMemory(error_, Status::Failed);
}

QtObjectBridge::Status QtObjectBridge::ConvertObject(void* handle,
                                                     const PublishedProperty& property) noexcept try {
    QObject* given = Known(handle);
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
    value_ = QVariant(property.meta.metaType(), &given);
    return Status::Done;
} catch (...) {
    return OutOfMemory(error_, Status::Failed);
}

// An event is bound through a string property named after it ("OnClick_function"):
// the value's text goes there, and the event calls the published method "OnLuaClick"
// when the class has one. Without such a property any value clears the event.
QtObjectBridge::Status QtObjectBridge::ConvertEvent(lua_State* L, int index, QObject* object,
                                                    const PublishedClass& type,
                                                    const PublishedProperty& property) noexcept try {
    const std::string_view name = property.meta.name();
    char buffer[128];
    const PublishedProperty* function = type.Find(Joined(buffer, name, "_function"));
    EventHandler handler;
    if (function && function->kind == PropertyKind::String) {
        const std::string_view text = UpToZero(lua::TextView(L, index));
        function->meta.write(object, QVariant(QByteArray(text.data(), qsizetype(text.size()))));
        if (name.size() >= 2) {
            char method[128];
            const std::string_view lua = Joined(method, name.substr(0, 2), "Lua");
            char full[128];
            const int found = type.FindMethod(Joined(full, lua, name.substr(2)));
            if (found >= 0) handler = {true, found};
        }
    }
    value_ = QVariant::fromValue(handler);
    return Status::Done;
} catch (...) {
    return OutOfMemory(error_, Status::Failed);
}

QtObjectBridge::Status QtObjectBridge::WriteValue(QObject* object,
                                                  const PublishedProperty& property) noexcept try {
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
