#pragma once
// What scripts reach through the members of a wrapper table that are not raw fields
// of it: the published properties of the host object the table stands for. The
// window gives `main` its bridge; the table's __index and __newindex hand every such
// read and write to it.
#include <lua.hpp>

namespace korvel::lua {

class ObjectBridge {
public:
    virtual ~ObjectBridge() = default;
    // The host object, kept in the table's handle field.
    virtual void* Object() = 0;
    // __index(table, key) with the two on the stack: pushes one value, returns 1.
    // __newindex(table, key, value): returns 0. Both may raise Lua errors, so they
    // hold no C++ object with a destructor across a raising call, and throw nothing.
    virtual int Index(lua_State* L) noexcept = 0;
    virtual int NewIndex(lua_State* L) noexcept = 0;
    // Gives the table at index an __index and a __newindex that call Index and
    // NewIndex of this bridge.
    virtual void Attach(lua_State* L, int index);
};

// An object that publishes nothing: reads find only what is stored raw in the
// table, writes store raw there.
class RawFieldBridge final : public ObjectBridge {
public:
    explicit RawFieldBridge(void* object) : object_(object) {}
    void* Object() override { return object_; }
    int Index(lua_State* L) noexcept override;
    int NewIndex(lua_State* L) noexcept override;

private:
    void* object_;
};

}  // namespace korvel::lua
