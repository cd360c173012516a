#pragma once
// The audio output of the program: one for the whole run, created at start-up and kept
// until the end, since voices play on across quest loads.
#include <string>
#include <string_view>

#include "sound/Sound.h"

namespace korvel {

class SoundSystem {
public:
    virtual ~SoundSystem() = default;

    // The backend's name, as CreateSoundSystem takes it.
    virtual std::string_view Name() const = 0;

    // A new sound for every call, owned by the system for the rest of its life: the
    // scripts keep only its address, and nothing tells the system when they drop it.
    // fileName is spelled as the file system spells it; a relative name is taken from
    // the current directory. A file that cannot be loaded still gives a sound, whatever
    // its decoder did: a failure while loading never leaves Load as an exception (one
    // that a decoder took for its own is named on standard error).
    virtual Sound& Load(const std::string& fileName) = 0;
};

}  // namespace korvel
