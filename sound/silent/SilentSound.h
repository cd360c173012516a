#pragma once
// The backend for machines without audio. It sends nothing to any device, but it
// reads each file's header as the real backend does, so a sound reports its length
// and rate, and a voice keeps the time a playing voice would: playing stays true for
// the sound's length (as long as the pitch makes it, paused time not counted, for
// ever when it loops), and the position moves on. A file that cannot be decoded is a
// sound without samples (length 0, rate 0) whose plays end at once.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "sound/SoundSystem.h"

namespace korvel {

using SoundClock = std::function<std::chrono::steady_clock::time_point()>;

class SilentSound final : public Sound {
public:
    // frames at rate: the sound's length; 0 for a file that did not decode.
    SilentSound(const SoundClock& clock, std::int64_t frames, int rate)
        : clock_(clock), frames_(frames), rate_(rate) {}

    void Play() override;
    void Pause() override;
    void Stop() override;
    bool Playing() const override;

    float Frequency() const override { return voice_.frequency; }
    void SetFrequency(float hz) override;
    float Volume() const override { return voice_.volume; }
    void SetVolume(float volume) override { voice_.volume = VolumeInRange(volume); }
    std::uint32_t PositionMs() const override;
    void SetPositionMs(std::uint32_t ms) override;

    std::uint32_t LengthMs() const override;
    bool Looping() const override { return looping_; }
    void SetLooping(bool looping) override { looping_ = looping; }
    std::uint32_t PlayCount() const override { return playCount_; }
    void SetPlayCount(std::uint32_t count) override { playCount_ = PlayCountInRange(count); }

    // What a real voice needs to go on from this one: whether it is paused, and the
    // runs through the sound it has still to play, the one it is in included (0: for
    // ever). Read while Playing().
    bool Paused() const { return paused_; }
    std::uint32_t RunsLeft() const;

private:
    // Brings the voice up to now: moves its position, ends it at the end of a sound
    // that does not loop.
    void Advance() const;
    double Pitch() const;

    const SoundClock& clock_;
    const std::int64_t frames_;
    const int rate_;
    bool looping_ = false;
    std::uint32_t playCount_ = 1;
    mutable VoiceSettings voice_;
    // The latest voice, in frames of the sound, with the runs through the sound it has
    // still to play, this one included (0: for ever).
    mutable bool active_ = false;
    mutable bool paused_ = false;
    mutable std::uint32_t runsLeft_ = 1;
    mutable double at_ = 0.0;
    mutable std::chrono::steady_clock::time_point since_;
};

// The silent sound of the file (spelled as the file system spells it): its header read,
// its voices timed by clock, which must outlive it.
std::unique_ptr<SilentSound> LoadSilentSound(const SoundClock& clock, const std::string& fileName);

class SilentSoundSystem final : public SoundSystem {
public:
    // clock: where the voices take the time from.
    explicit SilentSoundSystem(SoundClock clock = std::chrono::steady_clock::now) : clock_(std::move(clock)) {}

    std::string_view Name() const override { return "silent"; }
    Sound& Load(const std::string& fileName) override;

private:
    SoundClock clock_;
    std::vector<std::unique_ptr<SilentSound>> sounds_;
};

}  // namespace korvel
