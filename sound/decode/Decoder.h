#pragma once
// Sound files turned into samples, apart from any output: the silent backend asks a
// decoder only for the length, the OpenAL backend for the samples too. Opening reads
// no more than the file's header (a module is parsed, a MIDI file's events are
// walked), so the length is known at once however long the sound is.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace korvel::decode {

enum class SoundKind {
    Samples,  // WAV, AIFF, FLAC, Ogg, Opus, MP3 (libsndfile)
    Module,   // MOD, XM, IT, S3M and the other tracker formats (libopenmpt)
    Midi,     // Standard MIDI files, played on a General MIDI sound font (FluidSynth)
};

class Decoder {
public:
    virtual ~Decoder() = default;

    SoundKind kind() const { return kind_; }
    int channels() const { return channels_; }  // 1 or 2; more are mixed down to 2
    int rate() const { return rate_; }          // frames per second
    std::int64_t frames() const { return frames_; }
    std::uint32_t lengthMs() const;

    // Up to count frames of interleaved samples (-1 to 1) into out; fewer only at
    // the end of the sound, 0 after it.
    virtual std::size_t Read(float* out, std::size_t count) = 0;
    // Goes to the frame (0 to frames()); false when the decoder cannot.
    virtual bool Seek(std::int64_t frame) = 0;

protected:
    Decoder(SoundKind kind, int channels, int rate, std::int64_t frames)
        : kind_(kind), channels_(channels), rate_(rate), frames_(frames) {}

private:
    SoundKind kind_;
    int channels_;
    int rate_;
    std::int64_t frames_;
};

// A decoder for the file (spelled as the file system spells it), or null when it is
// missing, empty, not a regular file, or in no format any decoder reads. A file that a
// decoder took for its own and failed on is said on standard error (LoadFailure.h).
// Never throws.
std::unique_ptr<Decoder> OpenDecoder(const std::string& fileName);
// How the voices open their files: OpenDecoder, or a test's own.
using DecoderOpener = std::unique_ptr<Decoder> (*)(const std::string& fileName);

// Milliseconds of frames at rate, rounded down; 0 without a rate.
std::uint32_t FramesToMs(std::int64_t frames, int rate);
// The first frame of that millisecond.
std::int64_t MsToFrames(std::uint32_t ms, int rate);

}  // namespace korvel::decode
