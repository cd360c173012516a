#pragma once
// The page's own sound elements (bgsound, embed of an audio file), played through the
// program's sound system: each one starts once its element is in the page and stops
// when the page's document goes (cleared, or replaced by a new one). The host's page
// removes elements only with their whole document.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "page/PageDocument.h"
#include "sound/SoundSystem.h"

namespace korvel {

class FolderListings;

// The file a page sound's source names, as a host name: a relative source within
// folder (a host name; empty: the current directory), a file: address as its path,
// escapes such as %20 decoded. Empty for an address of any other scheme (the page
// never reaches the network) and for a source without a name.
std::string PageSoundFile(std::string_view src, std::string_view folder);

class PageSounds {
public:
    // listings: the game's, through which the elements' files are found.
    explicit PageSounds(FolderListings* listings = nullptr) : listings_(listings) {}

    struct Started {
        std::string file;  // as the sound system was given it (its own spelling)
        int plays;         // PageSound::plays
        Sound* sound;
    };

    // Starts the sound elements that came into page since the last call and stops the
    // ones of a document that has gone. Cheap when nothing changed: the page indexes
    // its sound elements while it is written, so only the new ones are looked at.
    // Always the same system.
    // allows: whether a sound file (its system name) may be played; empty: every one.
    using Rule = std::function<bool(const std::string& file)>;
    void Update(const PageDocument& page, SoundSystem& system, std::string_view folder, const Rule& allows = {});
    // The sounds that the current document's elements started, in document order.
    const std::vector<Started>& started() const { return started_; }

private:
    void StopAll();
    void Start(const PageSound& element, SoundSystem& system, std::string_view folder, const Rule& allows);
    Sound& SoundFor(const std::string& file, SoundSystem& system);

    FolderListings* listings_;
    std::size_t document_ = 0;  // the page's documentNumber() when last looked at
    std::size_t seen_ = 0;      // sound elements of that document looked at
    std::vector<Started> started_;
    // Sounds that a gone document started, free for the next element of the same file:
    // the system keeps every sound it loads, so a page written again and again must not
    // load its music anew each time.
    std::unordered_multimap<std::string, Sound*> idle_;
};

}  // namespace korvel
