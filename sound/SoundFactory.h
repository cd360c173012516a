#pragma once
#include <memory>
#include <string_view>

#include "sound/SoundSystem.h"

namespace korvel {

// The backend called name ("openal", or "silent", which is always there), or the
// silent one when there is no such backend or it cannot start (no audio device; one
// line on standard error then says that sound is off). An empty name takes the first
// backend that starts, in order of preference. Never null.
std::unique_ptr<SoundSystem> CreateSoundSystem(std::string_view name = {});

}  // namespace korvel
