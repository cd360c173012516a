// Tracker modules through libopenmpt: MOD, XM, IT, S3M and the other formats it reads.
// A module is small and parsed whole; it is rendered as it plays.
#include <libopenmpt/libopenmpt.h>

#include <algorithm>

#include "sound/decode/Formats.h"

namespace korvel::decode {
namespace {

constexpr int kRate = 44100;

class ModuleDecoder final : public Decoder {
public:
    ModuleDecoder(openmpt_module* module, std::int64_t frames)
        : Decoder(SoundKind::Module, 2, kRate, frames), module_(module) {}
    ~ModuleDecoder() override { openmpt_module_destroy(module_); }

    // libopenmpt renders a little past the end it reports; the sound ends where its
    // length says, so a loop goes round in time with it.
    std::size_t Read(float* out, std::size_t count) override {
        const std::int64_t left = frames() - at_;
        if (left <= 0) return 0;
        const std::size_t n = openmpt_module_read_interleaved_float_stereo(
            module_, kRate, static_cast<std::size_t>(std::min<std::int64_t>(left, count)), out);
        at_ += static_cast<std::int64_t>(n);
        return n;
    }

    bool Seek(std::int64_t frame) override {
        at_ = std::clamp<std::int64_t>(frame, 0, frames());
        openmpt_module_set_position_seconds(module_, static_cast<double>(at_) / kRate);
        return true;
    }

private:
    openmpt_module* module_;
    std::int64_t at_ = 0;
};

// Formats without a signature (the oldest MODs) would take almost any bytes; the
// file's extension must say it is a module as well.
bool LooksLikeModule(const std::string& fileName, const std::string& bytes) {
    const int probe = openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, bytes.data(),
                                                bytes.size(), bytes.size(), openmpt_log_func_silent,
                                                nullptr, openmpt_error_func_ignore, nullptr, nullptr, nullptr);
    if (probe != OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS) return false;
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    return openmpt_is_extension_supported(fileName.c_str() + dot + 1) != 0;
}

}  // namespace

std::unique_ptr<Decoder> OpenModule(const std::string& fileName, const std::string& bytes) {
    if (bytes.empty() || !LooksLikeModule(fileName, bytes)) return nullptr;
    openmpt_module* module =
        openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr,
                                           openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (!module) return nullptr;
    const double seconds = openmpt_module_get_duration_seconds(module);
    if (!(seconds > 0.0)) {
        openmpt_module_destroy(module);
        return nullptr;
    }
    return std::make_unique<ModuleDecoder>(module, static_cast<std::int64_t>(seconds * kRate));
}

}  // namespace korvel::decode
