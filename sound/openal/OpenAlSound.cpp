/*
 * Carries out a sound's calls on its latest voice in the pool, while voice_ caches the settings.
 * Play starts a new voice and resets that cache; a voice's end is noticed only when a later call
 * asks VoiceLasts.
 */
#include "sound/openal/OpenAlSound.h"

#include "sound/decode/Decoder.h"

namespace korvel::openal {

// An earlier voice is not stopped here; once its id is replaced, the other methods no longer reach
// it.
void OpenAlSound::Play() {
    voice_ = {};
    voice_.frequency = static_cast<float>(source_.rate);
    id_ = source_.frames > 0 ? pool_.Start(source_, looping_ ? 0 : playCount_) : VoiceId{};
}

void OpenAlSound::Pause() { pool_.TogglePause(id_); }

void OpenAlSound::Stop() {
    if (!VoiceLasts()) return;
    pool_.Stop(id_);
    id_ = {};
    voice_.positionMs = 0;
}

bool OpenAlSound::Playing() const { return VoiceLasts(); }

bool OpenAlSound::VoiceLasts() const {
    if (id_.slot < 0) return false;
    if (pool_.Active(id_)) return true;
    id_ = {};
    voice_.positionMs = 0;
    return false;
}

void OpenAlSound::SetFrequency(float hz) {
    voice_.frequency = hz;
    // OpenAL takes no negative pitch; such a voice stands still, as at pitch 0.
    const float pitch = source_.rate > 0 ? hz / static_cast<float>(source_.rate) : 0.0f;
    // 22050 Hz on a source of 44100 gives pitch 0.5.
    pool_.SetPitch(id_, pitch > 0.0f ? pitch : 0.0f);
}

void OpenAlSound::SetVolume(float volume) {
    voice_.volume = VolumeInRange(volume);
    pool_.SetGain(id_, voice_.volume);
}

std::uint32_t OpenAlSound::PositionMs() const {
    if (const auto frame = pool_.Frame(id_)) return decode::FramesToMs(*frame, source_.rate);
    // Called for its side effect: if the voice has ended, the cached position returned below
    // becomes 0.
    VoiceLasts();
    return voice_.positionMs;
}

void OpenAlSound::SetPositionMs(std::uint32_t ms) {
    voice_.positionMs = ms;
    // A voice cannot be moved past its end; it plays on where it was.
    const std::int64_t frame = decode::MsToFrames(ms, source_.rate);
    if (frame < source_.frames) pool_.Seek(id_, frame);
}

std::uint32_t OpenAlSound::LengthMs() const { return decode::FramesToMs(source_.frames, source_.rate); }

}  // namespace korvel::openal
