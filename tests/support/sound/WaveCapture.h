#pragma once
// OpenAL Soft's wave-file writer as the test's sound card: it writes the mix in real
// time into a file, WAVE_FORMAT_EXTENSIBLE with float samples, which is read back
// here. The configuration is read at OpenAL's first call in a process, so
// UseWaveOutput comes before any sound system is made; each system then writes the
// file anew from the moment it opens to the moment it closes.
#include <string>
#include <vector>

namespace korvel::test {

// Frames the mixer renders at a time: a fine grain of time in the file.
inline constexpr int kWavePeriod = 256;

// Points ALSOFT_CONF at a configuration of this process's own, once (the first call's
// period counts); returns the file the mix goes to.
const std::string& UseWaveOutput(int period = kWavePeriod);

struct Recording {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved

    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    double ms(std::size_t frame) const { return rate ? 1000.0 * frame / rate : 0.0; }
};

// The file as the writer left it: 16-bit or float samples; the size of its data is
// taken from the file itself, so a file still being written reads too.
Recording ReadWave(const std::string& path);

// A stretch of sound in a recording: from its first to its last loud window.
struct Span {
    double startMs = 0;
    double endMs = 0;
    double rms = 0;  // over the span's middle half, so the edges do not count
    double hz = 0;   // from the zero crossings of the first channel
    double ms() const { return endMs - startMs; }
};

// The stretches louder than threshold (RMS over 5 ms windows); silences shorter than
// gapMs inside a stretch do not part it.
std::vector<Span> Spans(const Recording& recording, double threshold = 0.01, double gapMs = 20);

// The first frame with a sample that is not 0; frames() when there is none.
std::size_t FirstSound(const Recording& recording, std::size_t from = 0);

}  // namespace korvel::test
