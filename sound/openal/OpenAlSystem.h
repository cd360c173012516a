#pragma once
// Sound through OpenAL Soft: one output for the run and a pool of 32 voices. Short
// sampled sounds are decoded whole when they load, into one buffer that every sound
// of the same unchanged file shares; longer ones, modules and MIDI files are decoded
// as they play, so loading one reads only its header.
#include <map>
#include <memory>
#include <vector>

#include "sound/SoundSystem.h"
#include "sound/decode/Decoder.h"
#include "sound/openal/OpenAlSound.h"
#include "sound/openal/Output.h"
#include "sound/openal/VoicePool.h"

namespace korvel::openal {

class OpenAlSystem final : public SoundSystem {
public:
    static constexpr int kVoices = 32;

    // Null when no output device opens. open: how files become decoders.
    static std::unique_ptr<OpenAlSystem> Start(decode::DecoderOpener open = decode::OpenDecoder);
    ~OpenAlSystem() override;

    std::string_view Name() const override { return "openal"; }
    Sound& Load(const std::string& fileName) override;

    VoicePool& voices() { return *pool_; }

private:
    OpenAlSystem(const Output& output, decode::DecoderOpener open);
    VoiceSource SourceOf(const std::string& path);

    // One file's content, as far as its name, size and time of change tell.
    struct FileKey {
        std::string path;
        long long size;
        long long changed;
        auto operator<=>(const FileKey&) const = default;
    };

    Output output_;
    const decode::DecoderOpener open_;
    std::unique_ptr<VoicePool> pool_;
    std::map<FileKey, VoiceSource> decoded_;
    std::vector<std::unique_ptr<OpenAlSound>> sounds_;
};

}  // namespace korvel::openal
