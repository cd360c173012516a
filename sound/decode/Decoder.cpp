#include "sound/decode/Decoder.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "base/Files.h"
#include "sound/decode/Formats.h"
#include "sound/decode/LoadFailure.h"

namespace korvel::decode {
namespace {

// Larger files are no MIDI file or module anyone wrote; they are only offered to
// libsndfile, which reads its files in pieces.
constexpr off_t kMaxWholeFile = 64 << 20;

bool StartsAsMidi(const std::string& fileName) {
    char head[12] = {};
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return false;
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got >= 4 && std::memcmp(head, "MThd", 4) == 0) return true;
    return got == 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "RMID", 4) == 0;
}

std::string WholeFile(const std::string& fileName) {
    try {
        return ReadFileBytes(SystemPath::FromSystem(fileName));
    } catch (const std::exception&) {
        return {};
    }
}

std::unique_ptr<Decoder> OpenRegularFile(const std::string& fileName, off_t size) {
    if (StartsAsMidi(fileName)) return size <= kMaxWholeFile ? OpenMidi(fileName, WholeFile(fileName)) : nullptr;
    if (auto decoder = OpenSndfile(fileName)) return decoder;
    if (size > kMaxWholeFile) return nullptr;
    return OpenModule(fileName, WholeFile(fileName));
}

}  // namespace

std::uint32_t Decoder::lengthMs() const { return FramesToMs(frames_, rate_); }

std::uint32_t FramesToMs(std::int64_t frames, int rate) {
    if (rate <= 0 || frames <= 0) return 0;
    // Whole seconds first: frames * 1000 overflows for the lengths a header can claim.
    const std::int64_t seconds = frames / rate;
    if (seconds > UINT32_MAX / 1000) return UINT32_MAX;
    const std::int64_t ms = seconds * 1000 + frames % rate * 1000 / rate;
    return ms > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(ms);
}

// Rounded up, so the frame reads back as the same millisecond.
std::int64_t MsToFrames(std::uint32_t ms, int rate) {
    return rate <= 0 ? 0 : (static_cast<std::int64_t>(ms) * rate + 999) / 1000;
}

std::unique_ptr<Decoder> OpenDecoder(const std::string& fileName) {
    struct stat st;
    if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return nullptr;
    std::unique_ptr<Decoder> decoder;
    LoadGuarded(fileName, [&] { decoder = OpenRegularFile(fileName, st.st_size); });
    return decoder;
}

}  // namespace korvel::decode
