#pragma once
// The backend for machines without audio: it opens no file and so treats every file as
// a sound without samples (length 0, rate 0). Each play therefore ends the moment it
// starts and playing reads false at once, even for a looping sound, so a quest that
// waits for its sound to end goes on. The properties keep what the scripts set.
#include <memory>
#include <vector>

#include "sound/SoundSystem.h"

namespace korvel {

class SilentSound final : public Sound {
public:
    void Play() override { voice_ = {}; }
    void Pause() override {}
    void Stop() override {}
    bool Playing() const override { return false; }

    float Frequency() const override { return voice_.frequency; }
    void SetFrequency(float hz) override { voice_.frequency = hz; }
    float Volume() const override { return voice_.volume; }
    void SetVolume(float volume) override { voice_.volume = VolumeInRange(volume); }
    std::uint32_t PositionMs() const override { return voice_.positionMs; }
    void SetPositionMs(std::uint32_t ms) override { voice_.positionMs = ms; }

    std::uint32_t LengthMs() const override { return 0; }
    bool Looping() const override { return looping_; }
    void SetLooping(bool looping) override { looping_ = looping; }
    std::uint32_t PlayCount() const override { return playCount_; }
    void SetPlayCount(std::uint32_t count) override { playCount_ = count > 0 ? count : 1; }

private:
    VoiceSettings voice_;
    bool looping_ = false;
    std::uint32_t playCount_ = 1;
};

class SilentSoundSystem final : public SoundSystem {
public:
    std::string_view Name() const override { return "silent"; }
    Sound& Load(const std::string& fileName) override;

private:
    std::vector<std::unique_ptr<SilentSound>> sounds_;
};

}  // namespace korvel
