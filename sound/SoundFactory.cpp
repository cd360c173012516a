#include "sound/SoundFactory.h"

#include <cstdio>

#include "sound/openal/OpenAlSystem.h"
#include "sound/silent/SilentSound.h"

namespace korvel {
namespace {

std::unique_ptr<SoundSystem> StartSilent() { return std::make_unique<SilentSoundSystem>(); }
std::unique_ptr<SoundSystem> StartOpenAl() { return openal::OpenAlSystem::Start(); }

// A backend's start gives null when it cannot open its device.
struct Backend {
    std::string_view name;
    std::unique_ptr<SoundSystem> (*start)();
};

// In order of preference; the silent one always starts, so it comes last.
constexpr Backend kBackends[] = {
    {"openal", StartOpenAl},
    {"silent", StartSilent},
};

void ReportSoundOff() { std::fputs("korvel: sound is off: no audio device could be opened\n", stderr); }

}  // namespace

std::unique_ptr<SoundSystem> CreateSoundSystem(std::string_view name) {
    bool failed = false;
    for (const Backend& backend : kBackends) {
        if (!name.empty() && backend.name != name) continue;
        if (auto system = backend.start()) {
            if (failed) ReportSoundOff();
            return system;
        }
        failed = true;
    }
    if (failed) ReportSoundOff();
    return StartSilent();
}

}  // namespace korvel
