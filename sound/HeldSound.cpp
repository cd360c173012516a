#include "sound/HeldSound.h"

namespace korvel {

void HeldSound::Hold(const SoundClock& clock) {
    if (!clock_) real_.Stop();
    clock_ = &clock;
}

void HeldSound::Release() {
    clock_ = nullptr;
    const std::unique_ptr<SilentSound> held = std::move(held_);
    if (held && held->Playing()) PlayOn(*held);
}

// Looping and the play count belong to the sound: the voice takes the ones it still
// has, and the sound keeps its own for later plays.
void HeldSound::PlayOn(const SilentSound& held) {
    const std::uint32_t position = held.PositionMs();
    const std::uint32_t runs = held.RunsLeft();
    const bool looping = real_.Looping();
    const std::uint32_t count = real_.PlayCount();
    // No runs left to count stands for an endless voice. With a count of 3 and 2 runs left, the
    // voice starts with 2 and the sound gets its 3 back after Play.
    real_.SetLooping(runs == 0);
    real_.SetPlayCount(runs);
    real_.Play();
    real_.SetLooping(looping);
    real_.SetPlayCount(count);
    // Only after Play, which resets all three to their defaults.
    real_.SetVolume(held.Volume());
    real_.SetFrequency(held.Frequency());
    real_.SetPositionMs(position);
    // Pause toggles, so it is called just for a paused voice; the fresh one is running.
    if (held.Paused()) real_.Pause();
}

// A file the real sound has nothing of is not read again: it would be reported again.
SilentSound& HeldSound::Held() const {
    if (!held_) {
        held_ = real_.LengthMs() > 0 ? LoadSilentSound(*clock_, file_)
                                     : std::make_unique<SilentSound>(*clock_, 0, 0);
        held_->SetLooping(real_.Looping());
        held_->SetPlayCount(real_.PlayCount());
    }
    return *held_;
}

void HeldSound::Play() { clock_ ? Held().Play() : real_.Play(); }
void HeldSound::Pause() { clock_ ? Held().Pause() : real_.Pause(); }
void HeldSound::Stop() { clock_ ? Held().Stop() : real_.Stop(); }
bool HeldSound::Playing() const { return clock_ ? Held().Playing() : real_.Playing(); }

float HeldSound::Frequency() const { return clock_ ? Held().Frequency() : real_.Frequency(); }
void HeldSound::SetFrequency(float hz) { clock_ ? Held().SetFrequency(hz) : real_.SetFrequency(hz); }
float HeldSound::Volume() const { return clock_ ? Held().Volume() : real_.Volume(); }
void HeldSound::SetVolume(float volume) { clock_ ? Held().SetVolume(volume) : real_.SetVolume(volume); }
std::uint32_t HeldSound::PositionMs() const { return clock_ ? Held().PositionMs() : real_.PositionMs(); }
void HeldSound::SetPositionMs(std::uint32_t ms) {
    clock_ ? Held().SetPositionMs(ms) : real_.SetPositionMs(ms);
}

void HeldSound::SetLooping(bool looping) {
    real_.SetLooping(looping);
    if (held_) held_->SetLooping(looping);
}

void HeldSound::SetPlayCount(std::uint32_t count) {
    real_.SetPlayCount(count);
    if (held_) held_->SetPlayCount(count);
}

}  // namespace korvel
