#include "sound/HeldSoundSystem.h"

#include <utility>

namespace korvel {
namespace {

// A hold's time in the clock's nanoseconds never overflows (some 35 years).
constexpr std::uint64_t kLongestHoldMs = std::uint64_t{1} << 40;

}  // namespace

Sound& HeldSoundSystem::Load(const std::string& fileName) {
    auto& sound = *sounds_.emplace_back(std::make_unique<HeldSound>(backend_->Load(fileName), fileName));
    if (held_) sound.Hold(clock_);
    return sound;
}

void HeldSoundSystem::Hold(std::function<std::int64_t()> nowMs) {
    if (held_) HeldNow();  // the time the old clock reached
    else elapsedMs_ = 0;
    nowMs_ = nowMs ? std::move(nowMs) : [] { return std::int64_t{0}; };
    latestMs_ = nowMs_();
    if (held_) return;
    held_ = true;
    for (const auto& sound : sounds_) sound->Hold(clock_);
}

void HeldSoundSystem::Release() {
    if (!held_) return;
    held_ = false;
    for (const auto& sound : sounds_) sound->Release();
    nowMs_ = nullptr;
}

std::chrono::steady_clock::time_point HeldSoundSystem::HeldNow() {
    const std::int64_t ms = nowMs_();
    if (ms > latestMs_) {
        // In unsigned arithmetic the step is exact, whatever the two readings.
        const std::uint64_t step = static_cast<std::uint64_t>(ms) - static_cast<std::uint64_t>(latestMs_);
        const std::uint64_t left = kLongestHoldMs - static_cast<std::uint64_t>(elapsedMs_);
        elapsedMs_ += static_cast<std::int64_t>(step < left ? step : left);
        latestMs_ = ms;
    }
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(elapsedMs_));
}

}  // namespace korvel
