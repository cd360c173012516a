#pragma once
// A sound that can be held: while held, nothing of it is heard, but its latest voice
// goes on as if it played, a silent voice timed by the hold's clock; when the hold
// ends, that voice, if it would still be playing, starts in the real sound where it
// would be by then, with its volume, frequency, pause and the runs it has left. Out of
// a hold every call goes straight to the real sound.
#include <memory>
#include <string>

#include "sound/Sound.h"
#include "sound/silent/SilentSound.h"

namespace korvel {

class HeldSound final : public Sound {
public:
    // fileName: the real sound's file, whose header the held voices read.
    HeldSound(Sound& real, std::string fileName) : real_(real), file_(std::move(fileName)) {}

    // The real voice ends, and plays from now on are timed by clock, which must last
    // until Release.
    void Hold(const SoundClock& clock);
    void Release();

    void Play() override;
    void Pause() override;
    void Stop() override;
    bool Playing() const override;

    float Frequency() const override;
    void SetFrequency(float hz) override;
    float Volume() const override;
    void SetVolume(float volume) override;
    std::uint32_t PositionMs() const override;
    void SetPositionMs(std::uint32_t ms) override;

    std::uint32_t LengthMs() const override { return real_.LengthMs(); }
    bool Looping() const override { return real_.Looping(); }
    void SetLooping(bool looping) override;
    std::uint32_t PlayCount() const override { return real_.PlayCount(); }
    void SetPlayCount(std::uint32_t count) override;

private:
    // The held voice's sound, made at its first use in a hold: a sound only ever held
    // reads its file's header twice, one never held once.
    SilentSound& Held() const;
    void PlayOn(const SilentSound& held);

    Sound& real_;
    const std::string file_;
    const SoundClock* clock_ = nullptr;  // while held
    mutable std::unique_ptr<SilentSound> held_;
};

}  // namespace korvel
