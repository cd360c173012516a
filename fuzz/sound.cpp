// A sound file's bytes through the decoders: opened, read in pieces up to a bound,
// sought to its middle and read again. A MIDI file's first read makes FluidSynth load
// the whole sound font (a quarter of a second), so only one MIDI input in eight is
// read; every one is opened, which walks its events.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/ScratchFolder.h"
#include "sound/decode/Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No extension, as before: a module is not taken for one by its bytes alone.
    static const std::string path = korvel::fuzz::ScratchFolder("sound") + "input";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    auto decoder = korvel::decode::OpenDecoder(path);
    if (!decoder) return 0;
    if (decoder->channels() < 1 || decoder->channels() > 2 || decoder->rate() <= 0) std::abort();
    decoder->lengthMs();
    if (decoder->kind() == korvel::decode::SoundKind::Midi && size % 8 != 0) return 0;
    constexpr std::size_t kPiece = 1024;
    std::vector<float> samples(kPiece * 2);
    for (int i = 0; i < 16 && decoder->Read(samples.data(), kPiece) > 0; ++i) {
    }
    if (decoder->Seek(decoder->frames() / 2)) decoder->Read(samples.data(), kPiece);
    return 0;
}
