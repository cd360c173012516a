/*
 * Two tables with one entry per slot remember lookups, one by key and type, the other by key and
 * object, and a key that lands in a taken slot overwrites what was there. Forget clears only the
 * reads, because an entry for a type holds nothing about an object.
 */
#include "luabind/qt/ReadCache.h"

#include <cstring>

#include "luabind/qt/DirectReads.h"

namespace korvel::qt {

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
    // A null result is kept too, so repeating a key the type lacks skips the search as well.
    entry.property = type.Find(key);
    return entry.property;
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
