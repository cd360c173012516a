// Sampled sound through libsndfile: WAV, AIFF, FLAC, Ogg Vorbis, Opus, MP3 and the rest
// of its formats, read in pieces from the file.
#include <sndfile.h>

#include <vector>

#include "sound/decode/Formats.h"

namespace korvel::decode {
namespace {

class SndfileDecoder final : public Decoder {
public:
    SndfileDecoder(SNDFILE* file, const SF_INFO& info)
        : Decoder(SoundKind::Samples, info.channels > 1 ? 2 : 1, info.samplerate, info.frames),
          file_(file),
          fileChannels_(info.channels) {}
    ~SndfileDecoder() override { sf_close(file_); }

    std::size_t Read(float* out, std::size_t count) override {
        if (fileChannels_ <= 2) return Frames(sf_readf_float(file_, out, static_cast<sf_count_t>(count)));
        // More channels than a stereo voice takes: the front pair plays.
        wide_.resize(count * static_cast<std::size_t>(fileChannels_));
        const std::size_t got = Frames(sf_readf_float(file_, wide_.data(), static_cast<sf_count_t>(count)));
        for (std::size_t i = 0; i < got; ++i) {
            out[2 * i] = wide_[i * fileChannels_];
            out[2 * i + 1] = wide_[i * fileChannels_ + 1];
        }
        return got;
    }

    bool Seek(std::int64_t frame) override { return sf_seek(file_, frame, SEEK_SET) >= 0; }

private:
    static std::size_t Frames(sf_count_t got) { return got > 0 ? static_cast<std::size_t>(got) : 0; }

    SNDFILE* file_;
    int fileChannels_;
    std::vector<float> wide_;
};

}  // namespace

std::unique_ptr<Decoder> OpenSndfile(const std::string& fileName) {
    SF_INFO info = {};
    SNDFILE* file = sf_open(fileName.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    if (info.channels < 1 || info.samplerate <= 0 || info.frames <= 0) {
        sf_close(file);
        return nullptr;
    }
    return std::make_unique<SndfileDecoder>(file, info);
}

}  // namespace korvel::decode
