#pragma once
// The bridge's memory of the reads it resolved, by the address of the key's text: Lua
// keeps one string per text, so a loop that reads the same key passes the same address
// every time. A copy of the text guards against a string collected and another made at
// its address.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "luabind/qt/PropertyRegistry.h"

namespace korvel::qt {

class ReadCache {
public:
    // type.Find, remembered for the last keys.
    const PublishedProperty* Find(const PublishedClass& type, std::string_view key) noexcept;
    // The number or boolean property read before from the object behind handle under
    // the same key (DirectReads' IsScalar), or null.
    // Inline: every read asks it first.
    const PublishedProperty* Resolved(const void* handle, const char* text,
                                      std::size_t size) const noexcept {
        const ReadEntry& entry = reads_[SlotOf<kReadSlots>(text)];
        if (entry.handle == handle && entry.text == text && entry.size == size &&
            SameText(entry.copy, text, size))
            return entry.property;
        return nullptr;
    }
    // Remembers a read of property from the object behind handle under key, when
    // the property is one of those.
    void Remember(const void* handle, std::string_view key, const PublishedProperty& property) noexcept;
    // Forgets every resolved read: an object went, and another may come at its address.
    void Forget() noexcept;

private:
    template <std::size_t kSlots>
    static std::size_t SlotOf(const char* text) {
        static_assert((kSlots & (kSlots - 1)) == 0);
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(text);
        return static_cast<std::size_t>(address >> 4) % kSlots;
    }
    static bool SameText(const char* a, const char* b, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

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
