/*
 * Turns the source of a page's sound element into a host file name and keeps the playing sounds in
 * step with the page. Update compares the document number with the last one seen, retires the old
 * document's sounds, then passes each new element to Start. Stopped sounds wait in idle_ under
 * their file name, where SoundFor looks before it loads.
 */
#include "runtime/PageSounds.h"

#include "base/Ascii.h"
#include "base/FileName.h"
#include "base/PathNames.h"
#include "base/Text.h"

namespace korvel {
namespace {

// %XX escapes as the bytes they stand for; a "%" without two hex digits stays.
std::string Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%4" at the very end is copied as it stands.
        // "%20" gives 2 * 16 + 0 = 32, a space.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// "file:///x", "file://localhost/x" and "file:/x" name /x; a file on another host
// is out of reach.
std::string FileAddressPath(std::string_view address) {
    address.remove_prefix(5);  // "file:"
    if (!address.starts_with("//")) return Unescaped(address);
    address.remove_prefix(2);
    // With no "/" left the whole rest is the host, and the path after it comes out empty.
    std::string host(address.substr(0, address.find('/')));
    host = AsciiLower(host);
    if (!host.empty() && host != "localhost") return {};
    return Unescaped(address.substr(host.size()));
}

}  // namespace

std::string PageSoundFile(std::string_view src, std::string_view folder) {
    std::string_view file = SoundFilePart(src);
    if (file.empty()) return {};
    std::string scheme = UrlScheme(file);
    if (scheme.size() == 1) scheme.clear();  // a drive, as in C:\music
    if (scheme == "file") return FileAddressPath(file);
    if (!scheme.empty()) return {};
    return ResolveName(Unescaped(file), folder);
}

void PageSounds::Update(const PageDocument& page, SoundSystem& system, std::string_view folder, const Rule& allows) {
    if (page.documentNumber() != document_) {
        StopAll();
        document_ = page.documentNumber();
        seen_ = 0;
    }
    // The index also passes elements that Start turns down, so a refused one is not tried again
    // within the same document.
    for (; seen_ < page.soundCount(); ++seen_) Start(page.sound(seen_), system, folder, allows);
}

void PageSounds::StopAll() {
    for (Started& started : started_) {
        started.sound->Stop();
        idle_.emplace(std::move(started.file), started.sound);
    }
    started_.clear();
}

void PageSounds::Start(const PageSound& element, SoundSystem& system, std::string_view folder, const Rule& allows) {
    if (!element.autostart) return;
    const std::string host = PageSoundFile(element.src, folder);
    if (host.empty()) return;
    std::string file = SystemPath::FromHost(host, listings_).str();
    if (allows && !allows(file)) return;
    Sound& sound = SoundFor(file, system);
    const bool forever = element.plays == PageSound::kForever;
    sound.SetLooping(forever);
    sound.SetPlayCount(forever ? 1 : static_cast<std::uint32_t>(element.plays));
    sound.Play();
    started_.push_back({std::move(file), element.plays, &sound});
}

Sound& PageSounds::SoundFor(const std::string& file, SoundSystem& system) {
    auto idle = idle_.find(file);
    if (idle == idle_.end()) return system.Load(file);
    Sound& sound = *idle->second;
    // Taken out while it plays, so a second element with the same file does not get this entry
    // too.
    idle_.erase(idle);
    return sound;
}

}  // namespace korvel
