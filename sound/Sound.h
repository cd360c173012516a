#pragma once
// One sound file loaded for the scripts, with the voice that its latest play started.
// Every play starts a new voice; an earlier voice plays on to its end, out of reach.
// Frequency, volume and position belong to the latest voice; looping belongs to the
// sound and applies to every later play.
//
// The properties are cached: a setter stores the value and passes it on to the voice
// while the voice lasts, and a getter asks the voice while it lasts and otherwise
// answers from the cache. So every read has a defined value before the first play,
// after the voice has ended and for a file that failed to load (such a file gives a
// sound of length 0 whose plays end at once).
#include <cstdint>

namespace korvel {

// The cache of a sound's latest voice. A voice starts from these values: the sound's
// own rate (0 for a sound without samples), full volume, the beginning.
struct VoiceSettings {
    float frequency = 0.0f;        // Hz
    float volume = 1.0f;           // 0 silent to 1 full
    std::uint32_t positionMs = 0;  // from the beginning of the sound
};

// Volumes beyond 0 to 1 are taken as the nearest end, anything else (NaN) as silent.
inline float VolumeInRange(float volume) {
    if (volume > 1.0f) return 1.0f;
    return volume > 0.0f ? volume : 0.0f;
}

// A play count of 0 is taken as 1: every play runs through the sound at least once.
inline std::uint32_t PlayCountInRange(std::uint32_t count) { return count > 0 ? count : 1; }

class Sound {
public:
    virtual ~Sound() = default;

    // Starts a new voice from the beginning with the defaults above; the cache takes
    // them too, so settings made before a play do not carry over into it.
    virtual void Play() = 0;
    // Pauses the latest voice, or resumes it when it is paused. Nothing without a voice.
    virtual void Pause() = 0;
    // Ends the latest voice. Nothing without a voice.
    virtual void Stop() = 0;
    // From a play until its voice ends (stopped or run out); a paused voice still plays.
    virtual bool Playing() const = 0;

    virtual float Frequency() const = 0;
    virtual void SetFrequency(float hz) = 0;
    // Stored through VolumeInRange.
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    // A voice that ends leaves 0 here, until the position is set again.
    virtual std::uint32_t PositionMs() const = 0;
    virtual void SetPositionMs(std::uint32_t ms) = 0;

    // 0 for a file that failed to load.
    virtual std::uint32_t LengthMs() const = 0;
    // Off for a new sound.
    virtual bool Looping() const = 0;
    virtual void SetLooping(bool looping) = 0;
    // How many times a play runs through the sound before its voice ends, while the
    // sound does not loop: 1 for a new sound; 0 is taken as 1. Like looping it belongs
    // to the sound and applies to later plays. Scripts cannot set it; the page's sound
    // elements play as many times as their loop attribute says.
    virtual std::uint32_t PlayCount() const = 0;
    virtual void SetPlayCount(std::uint32_t count) = 0;
};

}  // namespace korvel
