#pragma once
// The object property bridge: what scripts read and write through a proxy of a
// published object (ObjectProxies) are that object's properties, converted by their
// kind (PropertyValues); members that are no properties are script fields stored raw
// in the table. Reads resolved once are remembered (ReadCache), and numbers and
// booleans come straight from their getters where Qt allows it (DirectReads).
#include <string>
#include <string_view>

#include <QObject>

#include "luabind/ObjectBridge.h"
#include "luabind/qt/ObjectProxies.h"
#include "luabind/qt/PropertyRegistry.h"
#include "luabind/qt/PropertyValues.h"
#include "luabind/qt/ReadCache.h"

namespace korvel::qt {

class QtObjectBridge final : public lua::ObjectBridge {
public:
    // root: the object `main` stands for. A proxy reaches only root and the published
    // objects among its children; any other handle stands for no object.
    explicit QtObjectBridge(QObject& root);

    void* Object() override { return &proxies_.root(); }
    int Index(lua_State* L) noexcept override;     // BridgeIndex(proxy, key)
    int NewIndex(lua_State* L) noexcept override;  // BridgeNewIndex(proxy, key, value)
    void Attach(lua_State* L, int index) override;

    // A new proxy for object on top of the stack; nil when there is no object.
    void PushProxy(lua_State* L, QObject* object) { proxies_.Push(L, object); }
    // The same for a font; it also holds the string "n" under the key 1.
    void PushFontProxy(lua_State* L, QObject* font) { proxies_.PushFont(L, font); }
    // Applies each pair of the table at index to object's properties; false when the
    // value there is no table. An unknown key raises "Property not found: KEY" and
    // stops the traversal; a value that does not convert stops it silently.
    bool AssignFromTable(lua_State* L, QObject* object, int index);
    // Converts the value at index by the property's kind and stores it; a value that
    // does not convert raises "Invalid property element: NAME".
    void SetPropertyFromLua(lua_State* L, int index, QObject* object,
                            const PublishedProperty& property);

    PropertyRegistry& registry() { return registry_; }

private:
    using Read = PropertyValues::Read;
    using Status = PropertyValues::Status;

    const PublishedClass* ClassOf(QObject* object) noexcept;
    QObject* FontOf(QObject* object, const PublishedClass& type) noexcept;

    // Index's steps past a remembered read: a property, then the members every
    // published object has; false when key names none of them.
    bool PushMember(lua_State* L, QObject* object, std::string_view key);
    int PushProperty(lua_State* L, QObject* object, const PublishedClass& type,
                     const PublishedProperty& property, std::string_view key);
    // NewIndex's steps: a whole table given to "_" or to a font, a property, the
    // parent; false when key names none of them. object is null when the proxy's
    // object is no longer reached: a parent given then is dropped, not kept as a field.
    bool AssignMember(lua_State* L, QObject* object, std::string_view key);
    // Stores value 3 raw in table 1 as a script field named key.
    void StoreField(lua_State* L, std::string_view key);
    bool AssignTable(lua_State* L, QObject* object, int index);
    // Raises for what is no conversion failure: unsupported kinds, values that are no
    // objects where an object is due, objects of the wrong class.
    Status SetProperty(lua_State* L, int index, QObject* object, const PublishedClass& type,
                       const PublishedProperty& property);
    [[noreturn]] void RaiseError(lua_State* L);

    PropertyRegistry registry_;
    ReadCache reads_;
    // The message of the error being raised; see PropertyValues.
    std::string error_;
    ObjectProxies proxies_;
    PropertyValues values_;
};

}  // namespace korvel::qt
