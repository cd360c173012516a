/*
 * Turns the sound that OpenAL Soft mixes into numbers a test can compare. UseWaveOutput sends the
 * mix to a file, ReadWave loads that file into interleaved float samples, and Spans and FirstSound
 * find where the sound lies in them. Positions are passed as frames and multiplied by the channel
 * count to index the samples.
 */
#include "tests/support/sound/WaveCapture.h"

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace korvel::test {
namespace {

// Little-endian: the last byte is taken first and shifted up, so 44 AC 00 00 (hex) gives 44100.
// The unsigned cast keeps bytes above 7F from being sign-extended.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

double Rms(const Recording& r, std::size_t from, std::size_t to) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = from * r.channels; i < to * r.channels && i < r.samples.size(); ++i, ++n)
        sum += static_cast<double>(r.samples[i]) * r.samples[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// A wave crosses zero twice a period, so 880 crossings in 44100 frames at 44100 Hz give 440. There
// is no clamp as in Rms: `to` must not pass r.frames().
double Hz(const Recording& r, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t f = from + 1; f < to; ++f) {
        const float a = r.samples[(f - 1) * r.channels], b = r.samples[f * r.channels];
        if ((a < 0) != (b < 0)) ++crossings;
    }
    return to > from ? crossings / 2.0 * r.rate / (to - from) : 0.0;
}

}  // namespace

const std::string& UseWaveOutput(int period) {
    static const std::string output = [period] {
        namespace fs = std::filesystem;
        std::string folder = (fs::temp_directory_path() / "korvel-wave-XXXXXX").string();
        folder = mkdtemp(folder.data());
        const std::string wav = folder + "/mix.wav";
        const std::string conf = folder + "/alsoft.conf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // ALSOFT_CONF names it. ALSOFT_DRIVERS is then cleared because it would override the
        // drivers line.
        std::ofstream(conf) << "[general]\ndrivers = wave\nperiod_size = " << period
                            << "\n[wave]\nfile = " << wav << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::unsetenv("ALSOFT_DRIVERS");
        return wav;
    }();
    return output;
}

Recording ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), {});
    Recording r;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return r;
    int bits = 0;
    bool isFloat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = Le(b, at + 4, 4);
        if (id == "fmt " && at + 8 + 16 <= b.size()) {
            const std::uint32_t tag = Le(b, at + 8, 2);
            r.channels = static_cast<int>(Le(b, at + 10, 2));
            r.rate = static_cast<int>(Le(b, at + 12, 4));
            bits = static_cast<int>(Le(b, at + 22, 2));
            // WAVE_FORMAT_EXTENSIBLE names the sample format in its sub-format GUID.
            const std::uint32_t format = tag == 0xFFFE && size >= 40 ? Le(b, at + 8 + 24, 2) : tag;
            isFloat = format == 3;
        } else if (id == "data") {
            const std::size_t start = at + 8;
            const std::size_t bytes = b.size() - start;
            const std::size_t width = bits / 8;
            // The sample width and channels come from the "fmt " chunk, so data met before it
            // gives no samples.
            if (!width || !r.channels) return r;
            r.samples.reserve(bytes / width);
            for (std::size_t i = start; i + width <= b.size(); i += width) {
                if (isFloat && width == 4) {
                    float f;
                    std::memcpy(&f, b.data() + i, 4);
                    r.samples.push_back(f);
                } else if (width == 2) {
                    r.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)) / 32768.0f);
                }
            }
            // Drops a frame cut short at the end of the file: 7 samples in 2 channels become 6.
            r.samples.resize(r.samples.size() - r.samples.size() % r.channels);
            return r;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return r;
}

std::vector<Span> Spans(const Recording& r, double threshold, double gapMs) {
    std::vector<Span> spans;
    if (!r.rate) return spans;
    const std::size_t window = r.rate / 200;
    const std::size_t gap = static_cast<std::size_t>(gapMs * r.rate / 1000);
    std::size_t start = 0, end = 0;
    bool open = false;
    auto close = [&] {
        // A quarter is cut from each end: a span of frames 0 to 8820 is measured from 2205 to
        // 6615.
        const std::size_t quarter = (end - start) / 4;
        spans.push_back({r.ms(start), r.ms(end), Rms(r, start + quarter, end - quarter),
                         Hz(r, start + quarter, end - quarter)});
    };
    for (std::size_t f = 0; f + window <= r.frames(); f += window) {
        if (Rms(r, f, f + window) < threshold) continue;
        // At 44100 Hz a window is 220 frames and a gap of 20 ms is 882, so four quiet windows
        // (880) are bridged and five (1100) part the spans.
        if (open && f - end > gap) close(), open = false;
        if (!open) start = f, open = true;
        end = f + window;
    }
    // A sound that lasts to the end of the recording has no later loud window to close it.
    if (open) close();
    return spans;
}

std::size_t FirstSound(const Recording& r, std::size_t from) {
    for (std::size_t i = from * r.channels; i < r.samples.size(); ++i)
        if (r.samples[i] != 0.0f) return i / r.channels;
    return r.frames();
}

}  // namespace korvel::test
