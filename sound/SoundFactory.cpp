#include "sound/SoundFactory.h"

#include "sound/silent/SilentSound.h"

namespace korvel {
namespace {

std::unique_ptr<SoundSystem> StartSilent() { return std::make_unique<SilentSoundSystem>(); }

// A backend's start gives null when it cannot open its device.
struct Backend {
    std::string_view name;
    std::unique_ptr<SoundSystem> (*start)();
};

// In order of preference; the silent one always starts, so it comes last.
constexpr Backend kBackends[] = {
    {"silent", StartSilent},
};

}  // namespace

std::unique_ptr<SoundSystem> CreateSoundSystem(std::string_view name) {
    for (const Backend& backend : kBackends) {
        if (!name.empty() && backend.name != name) continue;
        if (auto system = backend.start()) return system;
    }
    return StartSilent();
}

}  // namespace korvel
