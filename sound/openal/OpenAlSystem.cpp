#include "sound/openal/OpenAlSystem.h"

#include <AL/alext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "base/FileName.h"
#include "base/PathParts.h"
#include "sound/decode/Decoder.h"
#include "sound/decode/LoadFailure.h"

namespace korvel::openal {
namespace {

// Up to this long a sampled sound is decoded whole: a few milliseconds of the window's
// time (15 for Opus, the slowest to decode) and under 2 MB held.
constexpr int kWholeSeconds = 5;

std::string Absolute(const std::string& fileName) {
    if (fileName.empty() || fileName[0] == '/') return fileName;
    const SystemPath here = CurrentFolder();
    if (here.empty()) return fileName;
    return here.str() + "/" + fileName;
}

// The frames put into the buffer; 0 when there were none or OpenAL took none.
std::int64_t DecodeWhole(decode::Decoder& decoder, ALuint& buffer) {
    const int channels = decoder.channels();
    std::vector<float> samples(static_cast<std::size_t>(decoder.frames()) * channels);
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(decoder.frames())) {
        const std::size_t n = decoder.Read(samples.data() + got * channels, decoder.frames() - got);
        if (n == 0) break;
        got += n;
    }
    if (got == 0) return 0;
    const auto bytes = static_cast<ALsizei>(got * channels * sizeof(float));
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, samples.data(), bytes,
                 decoder.rate());
    // Asked of the buffer, not of alGetError, whose state the pool's threads share.
    ALint size = 0;
    alGetBufferi(buffer, AL_SIZE, &size);
    if (size == bytes) return static_cast<std::int64_t>(got);
    alDeleteBuffers(1, &buffer);
    buffer = 0;
    return 0;
}

}  // namespace

std::unique_ptr<OpenAlSystem> OpenAlSystem::Start(decode::DecoderOpener open) {
    Output output;
    if (!OpenOutput(output, kVoices)) return nullptr;
    return std::unique_ptr<OpenAlSystem>(new OpenAlSystem(output, open));
}

OpenAlSystem::OpenAlSystem(const Output& output, decode::DecoderOpener open) : output_(output), open_(open) {
    alDistanceModel(AL_NONE);
    pool_ = std::make_unique<VoicePool>(kVoices, open);
}

OpenAlSystem::~OpenAlSystem() {
    pool_.reset();
    for (auto& [key, source] : decoded_) alDeleteBuffers(1, &source.buffer);
    CloseOutput(output_);
}

VoiceSource OpenAlSystem::SourceOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    const FileKey key{path, static_cast<long long>(st.st_size),
                      static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    if (auto found = decoded_.find(key); found != decoded_.end()) return found->second;

    const std::unique_ptr<decode::Decoder> decoder = open_(path);
    if (!decoder) return {};
    VoiceSource source;
    source.rate = decoder->rate();
    source.frames = decoder->frames();
    const bool whole = decoder->kind() == decode::SoundKind::Samples &&
                       decoder->frames() <= static_cast<std::int64_t>(kWholeSeconds) * decoder->rate();
    if (!whole) {
        source.streamFile = path;
        return source;
    }
    // A file shorter than its header says is as long as what it holds.
    source.frames = DecodeWhole(*decoder, source.buffer);
    if (source.frames == 0) return {};
    decoded_.emplace(key, source);
    return source;
}

Sound& OpenAlSystem::Load(const std::string& fileName) {
    const std::string path = Absolute(fileName);
    VoiceSource source;
    if (!decode::LoadGuarded(path, [&] { source = SourceOf(path); })) source = {};
    return *sounds_.emplace_back(std::make_unique<OpenAlSound>(*pool_, source));
}

}  // namespace korvel::openal
