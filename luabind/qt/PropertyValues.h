#pragma once
// Values between Lua and published properties, both ways: a read gives a number, a
// boolean, a text or an object by the property's kind; a write converts a Lua value by
// the property's kind and stores it. Each value and each failure's message is kept
// here, not on the C++ stack, so that Lua can raise an error with no C++ object alive
// on the frame it unwinds.
#include <string>
#include <string_view>

#include <QByteArray>
#include <QObject>
#include <QVariant>
#include <lua.hpp>

#include "luabind/qt/PropertyRegistry.h"

namespace korvel::qt {

class ObjectProxies;

// Up to the first zero byte, as a text of the host's ends there.
std::string_view UpToZero(std::string_view text);

class PropertyValues {
public:
    enum class Read { Number, Boolean, Text, Object, Font, Nil, Unsupported, Failed };
    enum class Status { Done, ConversionFailed, Failed };

    // proxies: which objects a value may be; error: where failures leave their message.
    PropertyValues(ObjectProxies& proxies, std::string& error)
        : proxies_(proxies), error_(error) {}

    // Reads the property into number(), boolean(), text() or object().
    Read ReadFrom(QObject* object, const PublishedClass& type, const PublishedProperty& property,
                  std::string_view key) noexcept;
    // Each converts the Lua value for property, to be stored by WriteTo.
    Status Convert(lua_State* L, int index, const PublishedProperty& property) noexcept;
    Status ConvertObject(void* handle, const PublishedProperty& property) noexcept;
    Status ConvertEvent(lua_State* L, int index, QObject* object, const PublishedClass& type,
                        const PublishedProperty& property) noexcept;
    Status WriteTo(QObject* object, const PublishedProperty& property) noexcept;

    double number() const { return number_; }
    bool boolean() const { return boolean_; }
    const QByteArray& text() const { return text_; }
    QObject* object() const { return object_; }

private:
    Read ReadEvent(QObject* object, const PublishedClass& type, const PublishedProperty& property);
    Read ReadVariant(const PublishedProperty& property, const QVariant& value);
    Status ConvertEnumeration(lua_State* L, int index, const PublishedProperty& property);
    Status ConvertSet(std::string_view text, const PublishedProperty& property);

    ObjectProxies& proxies_;
    std::string& error_;
    double number_ = 0;
    bool boolean_ = false;
    QByteArray text_;
    QObject* object_ = nullptr;
    QVariant value_;
};

}  // namespace korvel::qt
