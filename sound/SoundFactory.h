#pragma once
#include <memory>
#include <string_view>

#include "sound/SoundSystem.h"

namespace korvel {

// The backend called name ("silent" is always there), or the silent one when there is
// no such backend or it cannot start (no audio device). An empty name takes the first
// backend that starts, in order of preference. Never null.
std::unique_ptr<SoundSystem> CreateSoundSystem(std::string_view name = {});

}  // namespace korvel
