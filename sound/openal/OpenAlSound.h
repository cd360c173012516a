#pragma once
// A sound of the OpenAL backend: what its voices play, the cache of Sound.h, and the
// id of its latest voice in the pool.
#include "sound/Sound.h"
#include "sound/openal/VoicePool.h"

namespace korvel::openal {

class OpenAlSound final : public Sound {
public:
    // A source without frames is a file that did not load.
    OpenAlSound(VoicePool& pool, VoiceSource source) : pool_(pool), source_(std::move(source)) {}

    void Play() override;
    void Pause() override;
    void Stop() override;
    bool Playing() const override;

    float Frequency() const override { return voice_.frequency; }
    void SetFrequency(float hz) override;
    float Volume() const override { return voice_.volume; }
    void SetVolume(float volume) override;
    std::uint32_t PositionMs() const override;
    void SetPositionMs(std::uint32_t ms) override;

    std::uint32_t LengthMs() const override;
    bool Looping() const override { return looping_; }
    void SetLooping(bool looping) override { looping_ = looping; }
    std::uint32_t PlayCount() const override { return playCount_; }
    void SetPlayCount(std::uint32_t count) override { playCount_ = PlayCountInRange(count); }

private:
    // True while the latest voice lasts; once it has ended the cache's position is 0.
    bool VoiceLasts() const;

    VoicePool& pool_;
    const VoiceSource source_;
    bool looping_ = false;
    std::uint32_t playCount_ = 1;
    mutable VoiceSettings voice_;
    mutable VoiceId id_;
};

}  // namespace korvel::openal
