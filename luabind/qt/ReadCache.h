#pragma once
// The bridge's memory of the reads it resolved, by the address of the key's text: Lua
// keeps one string per text, so a loop that reads the same key passes the same address
// every time. A copy of the text guards against a string collected and another made at
// its address.
#include <cstddef>
#include <string_view>

#include "luabind/qt/PropertyRegistry.h"

namespace korvel::qt {

class ReadCache {
public:
    // type.Find, remembered for the last keys.
    const PublishedProperty* Find(const PublishedClass& type, std::string_view key) noexcept;
    // The number or boolean property read before from the object behind handle under
    // the same key (DirectReads' IsScalar), or null.
    const PublishedProperty* Resolved(const void* handle, const char* text,
                                      std::size_t size) const noexcept;
    // Remembers a read of property from the object behind handle under key, when
    // the property is one of those.
    void Remember(const void* handle, std::string_view key, const PublishedProperty& property) noexcept;
    // Forgets every resolved read: an object went, and another may come at its address.
    void Forget() noexcept;

private:
    struct KeyEntry {
        const char* text = nullptr;
        const PublishedClass* type = nullptr;
        const PublishedProperty* property = nullptr;
        std::size_t size = 0;
        char copy[32];
    };
    struct ReadEntry {
        const void* handle = nullptr;
        const char* text = nullptr;
        std::size_t size = 0;
        const PublishedProperty* property = nullptr;
        char copy[24];
    };
    static constexpr std::size_t kKeySlots = 64;
    static constexpr std::size_t kReadSlots = 32;
    KeyEntry keys_[kKeySlots];
    ReadEntry reads_[kReadSlots];
};

}  // namespace korvel::qt
