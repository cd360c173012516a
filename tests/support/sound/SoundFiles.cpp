#include "tests/support/sound/SoundFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>

namespace korvel::test {
namespace {

void Le(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void Be(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

std::string WavHeader(std::uint32_t frames, int rate) {
    const std::uint32_t data = frames * 2;
    std::string h = "RIFF";
    Le(h, 36 + data, 4);
    h += "WAVEfmt ";
    Le(h, 16, 4);
    Le(h, 1, 2);         // PCM
    Le(h, 1, 2);         // mono
    Le(h, rate, 4);
    Le(h, rate * 2, 4);  // bytes a second
    Le(h, 2, 2);         // bytes a frame
    Le(h, 16, 2);
    h += "data";
    Le(h, data, 4);
    return h;
}

void VarLen(std::string& out, std::uint32_t value) {
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    out += bytes;
}

}  // namespace

std::string ToneWav(const Tone& tone) {
    const auto frames = static_cast<std::uint32_t>(tone.seconds * tone.rate);
    std::string wav = WavHeader(frames, tone.rate);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = tone.amplitude * std::sin(2.0 * M_PI * tone.hz * i / tone.rate);
        Le(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))), 2);
    }
    return wav;
}

void WriteSilentWav(const std::string& path, double seconds, int rate) {
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::string header = WavHeader(frames, rate);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    (void)!::write(fd, header.data(), header.size());
    (void)!::ftruncate(fd, static_cast<off_t>(header.size() + frames * 2ull));
    ::close(fd);
}

std::string NoteMidi(int beats, int fastBeats) {
    constexpr int kDivision = 480;
    std::string track;
    VarLen(track, 0);
    track += "\xFF\x51\x03\x07\xA1\x20";  // 500000 us a beat
    VarLen(track, 0);
    track += std::string("\xC0\x00", 2);  // piano
    VarLen(track, 0);
    track += "\x90\x3C\x64";  // middle C on
    if (fastBeats > 0) {
        VarLen(track, beats * kDivision);
        track += "\xFF\x51\x03\x03\xD0\x90";  // 250000 us a beat
        beats = fastBeats;
    }
    VarLen(track, beats * kDivision);
    track += std::string("\x80\x3C\x00", 3);
    VarLen(track, 0);
    track += std::string("\xFF\x2F\x00", 3);

    std::string smf = "MThd";
    Be(smf, 6, 4);
    Be(smf, 0, 2);  // one track
    Be(smf, 1, 2);
    Be(smf, kDivision, 2);
    smf += "MTrk";
    Be(smf, static_cast<std::uint32_t>(track.size()), 4);
    return smf + track;
}

std::string NoteMod(int rows) {
    constexpr int kSampleBytes = 32;
    std::string mod(20, '\0');  // title
    for (int sample = 0; sample < 31; ++sample) {
        mod += std::string(22, '\0');
        const bool used = sample == 0;
        Be(mod, used ? kSampleBytes / 2 : 0, 2);  // length in words
        mod += '\0';                              // finetune
        mod += static_cast<char>(used ? 64 : 0);  // volume
        Be(mod, 0, 2);                            // loop start
        Be(mod, 1, 2);                            // loop length, later set for the first
    }
    // The first sample loops over all of itself, so the note sounds until the break.
    mod[20 + 28] = 0;
    mod[20 + 29] = kSampleBytes / 2;
    mod += '\x01';  // one position in the song
    mod += '\x7F';
    mod += std::string(128, '\0');
    mod += "M.K.";
    std::string pattern(64 * 4 * 4, '\0');
    constexpr int kPeriod = 428;  // C-2: the loop of 32 bytes sounds at about 259 Hz
    pattern[0] = static_cast<char>(kPeriod >> 8);
    pattern[1] = static_cast<char>(kPeriod & 0xFF);
    pattern[2] = 0x10;  // sample 1, no effect
    const int last = (rows - 1) * 16;
    pattern[last + 4 + 2] = 0x0D;  // pattern break in the second channel: the song ends
    mod += pattern;
    for (int i = 0; i < kSampleBytes; ++i) mod += static_cast<char>(i < kSampleBytes / 2 ? 100 : -100);
    return mod;
}

}  // namespace korvel::test
