#pragma once
// Proxies: wrapper tables whose handle field holds a published object and whose
// __index and __newindex (BridgeIndex, BridgeNewIndex) hand reads and writes to the
// bridge. Objects reached through properties get proxies of their own, made anew at
// every read; proxies own nothing. A handle reaches only the bridge's root and the
// published objects among its children.
#include <unordered_set>

#include <QObject>
#include <lua.hpp>

namespace korvel::qt {

class QtObjectBridge;
class ReadCache;

class ObjectProxies {
public:
    // reads: forgotten as each object goes.
    ObjectProxies(QtObjectBridge& bridge, QObject& root, ReadCache& reads);

    QObject& root() { return root_; }
    // The object behind handle when a proxy may reach it, else null.
    QObject* Known(void* handle) noexcept;
    // The object behind the table at index when it is one a proxy may reach.
    QObject* At(lua_State* L, int index) noexcept;
    // Inside the metamethods: the handle of the object the proxy was made for, and
    // that object when it is still reached.
    static void* SelfHandle(lua_State* L) noexcept { return lua_touserdata(L, lua_upvalueindex(2)); }
    QObject* Self(lua_State* L) noexcept { return Known(SelfHandle(L)); }

    // Gives the table at index the metamethods of a proxy for object.
    void Attach(lua_State* L, int index, QObject* object);
    // A new proxy for object on top of the stack; nil when there is no object.
    void Push(lua_State* L, QObject* object);
    // The same for a font; it also holds the string "n" under the key 1.
    void PushFont(lua_State* L, QObject* font);

private:
    void Adopt(QObject* object);

    QtObjectBridge& bridge_;
    QObject& root_;
    ReadCache& reads_;
    std::unordered_set<const void*> objects_;
    QObject watcher_;  // context of the connections that forget destroyed objects
};

}  // namespace korvel::qt
