#pragma once
// The program's sound system, over the backend's: every sound it gives is a HeldSound,
// so a hold reaches every sound the scripts and the page have, the ones loaded before
// it too. Out of a hold a sound costs one more call and a test per operation.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sound/HeldSound.h"
#include "sound/SoundSystem.h"

namespace korvel {

class HeldSoundSystem final : public SoundSystem {
public:
    explicit HeldSoundSystem(std::unique_ptr<SoundSystem> backend) : backend_(std::move(backend)) {}
    HeldSoundSystem(const HeldSoundSystem&) = delete;
    HeldSoundSystem& operator=(const HeldSoundSystem&) = delete;

    std::string_view Name() const override { return backend_->Name(); }
    Sound& Load(const std::string& fileName) override;

    // From now on nothing is heard: the voices that play end, and every play is held,
    // timed by nowMs (milliseconds from any start; a reading before the latest one
    // counts as the latest; no clock: no time passes). A hold already in place takes
    // the new clock and goes on from the time it had reached.
    void Hold(std::function<std::int64_t()> nowMs);
    // The held voices that would still be playing start for real, each where it would
    // be by now. Nothing when not held.
    void Release();
    bool held() const { return held_; }

private:
    // The time of the held voices: the milliseconds nowMs has moved on since the hold began.
    std::chrono::steady_clock::time_point HeldNow();

    std::unique_ptr<SoundSystem> backend_;
    std::vector<std::unique_ptr<HeldSound>> sounds_;
    bool held_ = false;
    std::function<std::int64_t()> nowMs_;
    std::int64_t latestMs_ = 0;   // nowMs's latest reading
    std::int64_t elapsedMs_ = 0;  // the hold's time at that reading
    const SoundClock clock_ = [this] { return HeldNow(); };
};

}  // namespace korvel
