/*
 * Times a voice by a clock instead of a device. Play notes the start and the runs to go; the later
 * calls that read or change the voice's place first go through Advance, which turns the time since
 * since_ into frames and counts off finished runs. While a voice is active its position is read
 * from at_, in frames; otherwise from voice_.positionMs.
 */
#include "sound/silent/SilentSound.h"

#include <cmath>

#include "sound/decode/Decoder.h"

namespace korvel {

void SilentSound::Play() {
    voice_ = {};
    voice_.frequency = static_cast<float>(rate_);
    // Without frames the voice stays inactive, so Advance cannot divide by a length of 0.
    active_ = frames_ > 0;
    paused_ = false;
    // Fixed here: a later SetLooping or SetPlayCount counts from the next Play on.
    runsLeft_ = looping_ ? 0 : playCount_;
    at_ = 0.0;
    since_ = clock_();
}

void SilentSound::Pause() {
    Advance();
    if (active_) paused_ = !paused_;
}

void SilentSound::Stop() {
    Advance();
    if (!active_) return;
    active_ = false;
    voice_.positionMs = 0;
}

bool SilentSound::Playing() const {
    Advance();
    return active_;
}

void SilentSound::SetFrequency(float hz) {
    Advance();
    voice_.frequency = hz;
}

std::uint32_t SilentSound::PositionMs() const {
    Advance();
    return active_ ? decode::FramesToMs(std::llround(at_), rate_) : voice_.positionMs;
}

void SilentSound::SetPositionMs(std::uint32_t ms) {
    Advance();
    voice_.positionMs = ms;
    const std::int64_t frame = decode::MsToFrames(ms, rate_);
    // A voice cannot be moved past its end; it plays on where it was.
    if (active_ && frame < frames_) at_ = static_cast<double>(frame);
}

std::uint32_t SilentSound::LengthMs() const { return decode::FramesToMs(frames_, rate_); }

double SilentSound::Pitch() const {
    const double pitch = rate_ > 0 ? voice_.frequency / rate_ : 0.0;
    return pitch > 0.0 ? pitch : 0.0;
}

void SilentSound::Advance() const {
    const auto now = clock_();
    if (!active_ || paused_) {
        since_ = now;
        return;
    }
    at_ += std::chrono::duration<double>(now - since_).count() * rate_ * Pitch();
    since_ = now;
    const double length = static_cast<double>(frames_);
    if (at_ < length) return;
    const double runs = std::floor(at_ / length);
    // The count must not reach 0, which means for ever. With 1000 frames, at_ at 2300 and 3 runs
    // left, 1 is left and at_ becomes 300; with 2 left the voice ends.
    if (runsLeft_ == 0 || runs < runsLeft_) {
        if (runsLeft_ > 0) runsLeft_ -= static_cast<std::uint32_t>(runs);
        at_ -= runs * length;
    } else {
        active_ = false;
        voice_.positionMs = 0;
    }
}

std::uint32_t SilentSound::RunsLeft() const {
    Advance();
    return runsLeft_;
}

std::unique_ptr<SilentSound> LoadSilentSound(const SoundClock& clock, const std::string& fileName) {
    std::int64_t frames = 0;
    int rate = 0;
    if (auto decoder = decode::OpenDecoder(fileName)) {
        frames = decoder->frames();
        rate = decoder->rate();
    }
    return std::make_unique<SilentSound>(clock, frames, rate);
}

Sound& SilentSoundSystem::Load(const std::string& fileName) {
    return *sounds_.emplace_back(LoadSilentSound(clock_, fileName));
}

}  // namespace korvel
