#include "luabind/qt/ReadCache.h"

#include <cstdint>
#include <cstring>

#include "luabind/qt/DirectReads.h"

namespace korvel::qt {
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

}  // namespace

const PublishedProperty* ReadCache::Find(const PublishedClass& type, std::string_view key) noexcept {
    if (key.size() > sizeof(KeyEntry::copy)) return type.Find(key);
    KeyEntry& entry = keys_[SlotOf<kKeySlots>(key.data())];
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

const PublishedProperty* ReadCache::Resolved(const void* handle, const char* text,
                                             std::size_t size) const noexcept {
    const ReadEntry& entry = reads_[SlotOf<kReadSlots>(text)];
    if (entry.handle == handle && entry.text == text && entry.size == size &&
        SameText(entry.copy, text, size))
        return entry.property;
    return nullptr;
}

void ReadCache::Remember(const void* handle, std::string_view key,
                         const PublishedProperty& property) noexcept {
    if (!IsScalar(property) || key.size() > sizeof(ReadEntry::copy)) return;
    ReadEntry& entry = reads_[SlotOf<kReadSlots>(key.data())];
    entry.handle = handle;
    entry.text = key.data();
    entry.size = key.size();
    std::memcpy(entry.copy, key.data(), key.size());
    entry.property = &property;
}

void ReadCache::Forget() noexcept {
    for (ReadEntry& entry : reads_) entry = ReadEntry();
}

}  // namespace korvel::qt
