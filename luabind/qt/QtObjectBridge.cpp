/*
 * Answers the reads and writes that scripts make on proxy tables. Index tries the remembered reads
 * first, then the object's properties, then the members that published objects share, and at last
 * the raw field in the table; NewIndex goes a similar way through AssignMember and StoreField.
 * Property values pass through values_, which converts them and leaves its messages in the error_
 * it shares with this class. SetProperty raises outright failures itself but hands a failed
 * conversion back, because a single assignment raises it while a table assignment just stops.
 */
#include "luabind/qt/QtObjectBridge.h"

#include "luabind/LuaUtils.h"
#include "luabind/qt/DirectReads.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::qt {

// The room for the out-of-memory message is taken now: an assignment that fits its
// capacity allocates nothing, and the capacity never shrinks.
QtObjectBridge::QtObjectBridge(QObject& root)
    : proxies_(*this, root, reads_), values_(proxies_, error_) {
    error_.reserve(64);
}

void QtObjectBridge::Attach(lua_State* L, int index) {
    proxies_.Attach(L, index, &proxies_.root());
}

// Building a class on its first use may throw for want of memory; callers treat the null as a
// class with no members. object must not be null.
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
        return proxies_.Known(font->meta.read(object).value<QObject*>());
    } catch (...) {
        return nullptr;
    }
}

void QtObjectBridge::RaiseError(lua_State* L) {
    lua::RaiseError(L, error_);
}

// --- reading ---

int QtObjectBridge::Index(lua_State* L) noexcept {
    // Reads in loops come here first, so it asks Lua as little as it can: the key's
    // text (empty for a value that is neither a string nor a number) and the object.
    std::size_t size = 0;
    const char* text = lua_tolstring(L, 2, &size);
    if (!text) text = "";
    void* handle = ObjectProxies::SelfHandle(L);
    // A match stems from an earlier PushMember call for the same object and key. Texts, objects
    // and whatever else ReadScalar declines go on to the full lookup below.
    if (const PublishedProperty* known = reads_.Resolved(handle, text, size)) {
        Scalar value;
        if (ReadScalar(static_cast<QObject*>(handle), *known, value)) {
            if (value.isBoolean)
                lua_pushboolean(L, value.boolean);
            else
                lua_pushnumber(L, value.number);
            return 1;
        }
    }
    const std::string_view key(text, size);
    if (QObject* object = proxies_.Known(handle))
        if (PushMember(L, object, key)) return 1;
    if (!lua_istable(L, 1)) {
        lua_pushnil(L);
        return 1;
    }
    // A number key was turned into text above, so 1 is looked up as "1". The cut at a zero byte is
    // the one StoreField makes, and the raw read keeps a missing field from calling a metamethod
    // again.
    lua_pushlstring(L, key.data(), UpToZero(key).size());
    lua_rawget(L, 1);
    return 1;
}

bool QtObjectBridge::PushMember(lua_State* L, QObject* object, std::string_view key) {
    const PublishedClass* type = ClassOf(object);
    if (!type) return false;
    // Properties come first, so one that a class itself names Parent or ClassName hides the shared
    // member below.
    if (const PublishedProperty* property = reads_.Find(*type, key)) {
        // Done before the push, since PushProperty does not return when it raises.
        reads_.Remember(object, key, *property);
        PushProperty(L, object, *type, *property, key);
        return true;
    }
    if (EqualsIgnoringCase(key, "classname")) {
        lua_pushlstring(L, type->name().constData(), type->name().size());
        return true;
    }
    auto* published = qobject_cast<PublishedObject*>(object);
    if (published && EqualsIgnoringCase(key, "parent")) {
        PushProxy(L, proxies_.Known(published->ParentControl()));
        return true;
    }
    if (published && EqualsIgnoringCase(key, "canvas")) {
        PushProxy(L, proxies_.Known(published->Canvas()));
        return true;
    }
    return false;
}

int QtObjectBridge::PushProperty(lua_State* L, QObject* object, const PublishedClass& type,
                                 const PublishedProperty& property, std::string_view key) {
    switch (values_.ReadFrom(object, type, property, key)) {
    case Read::Number:
        lua_pushnumber(L, values_.number());
        return 1;
    case Read::Boolean:
        lua_pushboolean(L, values_.boolean());
        return 1;
    case Read::Text:
        // Lua makes its own copy and may raise for lack of memory while doing so; the text lives
        // in values_, so no destructor on this frame is skipped.
        lua_pushlstring(L, values_.text().constData(), values_.text().size());
        return 1;
    case Read::Object:
        PushProxy(L, values_.object());
        return 1;
    case Read::Font:
        PushFontProxy(L, values_.object());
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

// --- writing ---

int QtObjectBridge::NewIndex(lua_State* L) noexcept {
    // Leaves exactly the table, the key and the value at 1 to 3, with nil for what was not given;
    // the methods below count on these positions.
    lua_settop(L, 3);
    if (!lua_istable(L, 1)) return 0;
    const std::string_view key = lua::TextView(L, 2);
    if (!AssignMember(L, proxies_.Self(L), key)) StoreField(L, key);
    return 0;
}

bool QtObjectBridge::AssignMember(lua_State* L, QObject* object, std::string_view key) {
    const PublishedClass* type = object ? ClassOf(object) : nullptr;
    if (type && lua_istable(L, 3)) {
        if (key == "_") {
            AssignTable(L, object, 3);
            return true;
        }
        // A font proxy given whole is a font to copy, as for any object property.
        if (EqualsIgnoringCase(key, "font") && !proxies_.At(L, 3)) {
            // obj.Font = {Size = 12} changes the font the object already has; when there is none,
            // the key is treated as an ordinary property.
            if (QObject* font = FontOf(object, *type)) {
                AssignTable(L, font, 3);
                return true;
            }
        }
    }
    if (type) {
        if (const PublishedProperty* property = reads_.Find(*type, key)) {
            if (SetProperty(L, 3, object, *type, *property) == Status::ConversionFailed)
                RaiseError(L);
            return true;
        }
    }
    if (!EqualsIgnoringCase(key, "parent")) return false;
    lua_getfield(L, 3, lua::kHandleField);  // a value that is no table raises here
    QObject* container = proxies_.Known(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (auto* control = qobject_cast<PublishedObject*>(object)) control->SetParentControl(container);
    return true;
}

void QtObjectBridge::StoreField(lua_State* L, std::string_view key) {
    lua_pushlstring(L, key.data(), UpToZero(key).size());
    // The value goes on the stack above the key, the order lua_rawset takes them in. A string is
    // cut at its first zero byte, like the key.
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
    // Raw, as an ordinary store of a new key would call the metamethod again.
    lua_rawset(L, 1);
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
    // lua_next visits the pairs in no set order, and what was stored before a failure stays
    // stored.
    while (lua_next(L, index)) {
        const int value = lua_gettop(L);
        // The key's text is read from a copy: turning the traversal's own key into a
        // string would end lua_next.
        lua_pushvalue(L, -2);
        const std::string_view key = lua::TextView(L, -1);
        // Only properties are looked for: a key such as "parent" or "_" raises unless the class
        // has a property of that name.
        const PublishedProperty* property = type ? type->Find(key) : nullptr;
        if (!property) {
            error_ = "Property not found: ";
            error_ += key;
            RaiseError(L);
        }
        if (property->kind == PropertyKind::Class && property->typeName == "TFont" &&
            !proxies_.At(L, value)) {
            if (QObject* font = FontOf(object, *type)) AssignTable(L, font, value);
        } else if (SetProperty(L, value, object, *type, *property) == Status::ConversionFailed) {
            // Drops the key as well: with the table at 3, the key is at 4 and the value at 5, so 5
            // - 2 leaves the stack as it was before the traversal. The message stays in error_
            // unraised.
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
        status = values_.ConvertObject(handle, property);
    } else if (property.kind == PropertyKind::Method) {
        status = values_.ConvertEvent(L, index, object, type, property);
    } else {
        status = values_.Convert(L, index, property);
    }
    // Only a finished conversion may be written; after a failure value_ holds nothing meant for
    // this property.
    if (status == Status::Done) status = values_.WriteTo(object, property);
    if (status == Status::Failed) RaiseError(L);
    return status;
}

}  // namespace korvel::qt
