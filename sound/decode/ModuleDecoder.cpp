// Tracker modules through libopenmpt: MOD, XM, IT, S3M and the other formats it reads.
// A module is small and parsed whole; it is rendered as it plays.
#include <algorithm>

#include "sound/decode/Formats.h"
#include "sound/decode/LoadFailure.h"
#include "sound/decode/OpenMptLibrary.h"

namespace korvel::decode {
namespace {

constexpr int kRate = 44100;

class ModuleDecoder final : public Decoder {
public:
    ModuleDecoder(const OpenMpt& mpt, openmpt_module* module, std::int64_t frames)
        : Decoder(SoundKind::Module, 2, kRate, frames), mpt_(mpt), module_(module) {}
    ~ModuleDecoder() override { mpt_.openmpt_module_destroy(module_); }

    // libopenmpt renders a little past the end it reports; the sound ends where its
    // length says, so a loop goes round in time with it.
    std::size_t Read(float* out, std::size_t count) override {
        const std::int64_t left = frames() - at_;
        if (left <= 0) return 0;
        const std::size_t n = mpt_.openmpt_module_read_interleaved_float_stereo(
            module_, kRate, static_cast<std::size_t>(std::min<std::int64_t>(left, count)), out);
        at_ += static_cast<std::int64_t>(n);
        return n;
    }

    bool Seek(std::int64_t frame) override {
        at_ = std::clamp<std::int64_t>(frame, 0, frames());
        mpt_.openmpt_module_set_position_seconds(module_, static_cast<double>(at_) / kRate);
        return true;
    }

private:
    const OpenMpt& mpt_;
    openmpt_module* module_;
    std::int64_t at_ = 0;
};

// Formats without a signature (the oldest MODs) would take almost any bytes; the
// file's extension must say it is a module as well.
bool LooksLikeModule(const OpenMpt& mpt, const std::string& fileName, const std::string& bytes) {
    const int probe = mpt.openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, bytes.data(),
                                                    bytes.size(), bytes.size(), mpt.openmpt_log_func_silent,
                                                    nullptr, mpt.openmpt_error_func_ignore, nullptr, nullptr,
                                                    nullptr);
    if (probe != OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS) return false;
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    return mpt.openmpt_is_extension_supported(fileName.c_str() + dot + 1) != 0;
}

}  // namespace

// Without libopenmpt no file can be told to be a module or not: each file that reaches
// it (none of libsndfile's formats, no MIDI file) is said not to load, with the reason.
std::unique_ptr<Decoder> OpenModule(const std::string& fileName, const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    std::string why;
    const OpenMpt* mpt = LoadOpenMpt(why);
    if (!mpt) {
        ReportNotLoaded(fileName, why);
        return nullptr;
    }
    if (!LooksLikeModule(*mpt, fileName, bytes)) return nullptr;
    openmpt_module* module = mpt->openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), mpt->openmpt_log_func_silent, nullptr, mpt->openmpt_error_func_ignore, nullptr,
        nullptr, nullptr, nullptr);
    if (!module) return nullptr;
    const double seconds = mpt->openmpt_module_get_duration_seconds(module);
    if (!(seconds > 0.0)) {
        mpt->openmpt_module_destroy(module);
        return nullptr;
    }
    return std::make_unique<ModuleDecoder>(*mpt, module, static_cast<std::int64_t>(seconds * kRate));
}

}  // namespace korvel::decode
