#include "sound/silent/SilentSound.h"

namespace korvel {

Sound& SilentSoundSystem::Load(const std::string& fileName) {
    return *sounds_.emplace_back(std::make_unique<SilentSound>());
}

}  // namespace korvel
