#pragma once
// The timing of a Standard MIDI File, read from its events: how long it plays and
// where a moment of it lies in ticks. FluidSynth plays the file but tells neither.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvel::decode {

class MidiTiming {
public:
    // Null when the bytes are no Standard MIDI File, or one that ends inside an event.
    static std::optional<MidiTiming> Read(std::string_view smf);

    double seconds() const { return SecondsAt(endTick_); }
    double SecondsAt(std::int64_t tick) const;
    std::int64_t TickAt(double seconds) const;

private:
    struct Tempo {
        std::int64_t tick;
        double secondsPerTick;
    };
    std::vector<Tempo> tempos_;  // in order of ticks, the first at tick 0
    std::int64_t endTick_ = 0;
};

// The Standard MIDI File inside a RIFF MIDI file (RMID), or the bytes as they are.
std::string_view SmfOf(std::string_view file);

}  // namespace korvel::decode
