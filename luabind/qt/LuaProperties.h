#pragma once
// The object property bridge. A proxy is a wrapper table whose handle field holds a
// published object and whose __index and __newindex (BridgeIndex, BridgeNewIndex) read
// and write that object's properties; members that are no properties are script fields
// stored raw in the table. Objects reached through properties get proxies of their own,
// made anew at every read; proxies own nothing.
#include <string>
#include <string_view>
#include <unordered_set>

#include <QByteArray>
#include <QObject>
#include <QVariant>

#include "luabind/ObjectBridge.h"
#include "luabind/qt/PropertyRegistry.h"

namespace korvel::qt {

class QtObjectBridge final : public lua::ObjectBridge {
public:
    // root: the object `main` stands for. A proxy reaches only root and the published
    // objects among its children; any other handle stands for no object.
    explicit QtObjectBridge(QObject& root);

    void* Object() override { return &root_; }
    int Index(lua_State* L) noexcept override;     // BridgeIndex(proxy, key)
    int NewIndex(lua_State* L) noexcept override;  // BridgeNewIndex(proxy, key, value)

    // A new proxy for object on top of the stack; nil when there is no object.
    void PushProxy(lua_State* L, QObject* object);
    // The same for a font; it also holds the string "n" under the key 1.
    void PushFontProxy(lua_State* L, QObject* font);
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
    enum class Read { Number, Boolean, Text, Object, Font, Nil, Unsupported, Failed };
    enum class Status { Done, ConversionFailed, Failed };

    // The object behind the table at index when it is one a proxy may reach.
    QObject* ObjectAt(lua_State* L, int index) noexcept;
    QObject* Known(void* handle) noexcept;
    const PublishedClass* ClassOf(QObject* object) noexcept;
    QObject* FontOf(QObject* object, const PublishedClass& type) noexcept;

    int PushProperty(lua_State* L, QObject* object, const PublishedClass& type,
                     const PublishedProperty& property, std::string_view key);
    Read ReadProperty(QObject* object, const PublishedClass& type,
                      const PublishedProperty& property, std::string_view key) noexcept;
    // Raises for what is no conversion failure: unsupported kinds, values that are no
    // objects where an object is due, objects of the wrong class.
    Status SetProperty(lua_State* L, int index, QObject* object, const PublishedClass& type,
                       const PublishedProperty& property);
    Status ConvertValue(lua_State* L, int index, const PublishedProperty& property) noexcept;
    Status ConvertObject(void* handle, const PublishedProperty& property) noexcept;
    Status ConvertEvent(lua_State* L, int index, QObject* object, const PublishedClass& type,
                        const PublishedProperty& property) noexcept;
    Status WriteValue(QObject* object, const PublishedProperty& property) noexcept;
    [[noreturn]] void RaiseError(lua_State* L);

    QObject& root_;
    PropertyRegistry registry_;
    std::unordered_set<const void*> objects_;
    QObject watcher_;  // context of the connections that forget destroyed objects

    // One read's or write's values, kept here so that no object with a destructor is
    // on the C++ stack when Lua raises an error through it.
    double number_ = 0;
    bool boolean_ = false;
    QByteArray text_;
    QObject* object_ = nullptr;
    QVariant value_;
    std::string error_;
};

}  // namespace korvel::qt
