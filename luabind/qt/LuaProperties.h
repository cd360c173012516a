#pragma once
// The object property bridge. A proxy is a wrapper table whose handle field holds a
// published object and whose __index and __newindex (BridgeIndex, BridgeNewIndex) read
// and write that object's properties; members that are no properties are script fields
// stored raw in the table. Objects reached through properties get proxies of their own,
// made anew at every read; proxies own nothing.
#include <string>
#include <string_view>
#include <cstdint>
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
    void Attach(lua_State* L, int index) override;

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
    // Inside the metamethods: the object of the proxy they were made for.
    QObject* SelfObject(lua_State* L) noexcept;
    void AttachTo(lua_State* L, int index, QObject* object);
    bool AssignTable(lua_State* L, QObject* object, int index);
    // type.Find, remembered for the last keys by their text's address: the same key
    // string read in a loop is looked up once.
    const PublishedProperty* FindProperty(const PublishedClass& type, std::string_view key) noexcept;
    bool ReadFast(QObject* object, const PublishedProperty& property) noexcept;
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
    struct KeyEntry {
        const char* text = nullptr;
        const PublishedClass* type = nullptr;
        const PublishedProperty* property = nullptr;
        std::size_t size = 0;
        char copy[32];
    };
    KeyEntry keys_[64];
    // Reads of numbers and booleans already resolved, by their key's text address; an
    // entry holds only while the object lives.
    struct FastRead {
        void* handle = nullptr;
        const char* text = nullptr;
        std::size_t size = 0;
        QMetaObject::Data::StaticMetacallFunction metacall = nullptr;
        int classIndex = -1;
        PublishedProperty::Storage storage = PublishedProperty::Storage::Other;
        char copy[24];
    };
    static constexpr std::size_t kFastSlots = 32;
    FastRead fastReads_[kFastSlots];
    void RememberFastRead(void* handle, std::string_view key, const PublishedProperty& property) noexcept;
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
