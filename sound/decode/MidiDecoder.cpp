// MIDI files through FluidSynth on a General MIDI sound font. The synthesizer, which
// loads the whole sound font, is made only when the sound first renders, so opening a
// MIDI file costs no more than walking its events (and, for the first one, opening
// FluidSynth).
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "sound/decode/FluidSynthLibrary.h"
#include "sound/decode/Formats.h"
#include "sound/decode/LoadFailure.h"
#include "sound/decode/MidiFile.h"
#include "sound/decode/SoundFont.h"

namespace korvel::decode {
namespace {

constexpr int kRate = 44100;
// A file's ticks and tempos can claim more than 2^63 frames; far fewer (this is 700
// years) already give the longest length, as lengthMs saturates.
constexpr double kMaxFrames = 1e15;

void ReportMissingFontOnce() {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        std::fprintf(stderr,
                     "korvel: no General MIDI sound font was found (install timgm6mb-soundfont or set "
                     "KORVEL_SOUNDFONT): MIDI files do not load\n");
}

class MidiDecoder final : public Decoder {
public:
    MidiDecoder(const FluidSynth& fluid, std::string smf, const MidiTiming& timing, std::string font)
        : Decoder(SoundKind::Midi, 2, kRate,
                  static_cast<std::int64_t>(std::min(timing.seconds() * kRate, kMaxFrames))),
          fluid_(fluid),
          smf_(std::move(smf)),
          timing_(timing),
          font_(std::move(font)) {}

    ~MidiDecoder() override {
        if (player_) fluid_.delete_fluid_player(player_);
        if (synth_) fluid_.delete_fluid_synth(synth_);
        if (settings_) fluid_.delete_fluid_settings(settings_);
    }

    std::size_t Read(float* out, std::size_t count) override {
        if (!player_ && (failed_ || !Restart(0))) return 0;
        const std::int64_t left = frames() - at_;
        const std::size_t n = left <= 0 ? 0 : static_cast<std::size_t>(std::min<std::int64_t>(left, count));
        if (n > 0) fluid_.fluid_synth_write_float(synth_, static_cast<int>(n), out, 0, 2, out, 1, 2);
        at_ += static_cast<std::int64_t>(n);
        return n;
    }

    bool Seek(std::int64_t frame) override { return Restart(std::clamp<std::int64_t>(frame, 0, frames())); }

private:
    bool MakeSynth() {
        settings_ = fluid_.new_fluid_settings();
        if (!settings_) return false;
        fluid_.fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
        // The player counts time in the samples rendered, not by the clock.
        fluid_.fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid_.fluid_settings_setint(settings_, "synth.lock-memory", 0);
        // FluidSynth's own default (0.2) leaves a General MIDI song far quieter than
        // the sampled sounds beside it.
        fluid_.fluid_settings_setnum(settings_, "synth.gain", 0.6);
        synth_ = fluid_.new_fluid_synth(settings_);
        return synth_ && fluid_.fluid_synth_sfload(synth_, font_.c_str(), 1) != FLUID_FAILED;
    }

    // A new player from the beginning of the file, moved on to frame.
    // A font that does not load leaves the sound silent for good.
    bool Restart(std::int64_t frame) {
        if (failed_ || (!synth_ && !MakeSynth())) return Fail();
        if (player_) fluid_.delete_fluid_player(player_);
        fluid_.fluid_synth_all_sounds_off(synth_, -1);
        player_ = fluid_.new_fluid_player(synth_);
        if (!player_ || fluid_.fluid_player_add_mem(player_, smf_.data(), smf_.size()) != FLUID_OK) return Fail();
        fluid_.fluid_player_play(player_);
        if (frame > 0)
            fluid_.fluid_player_seek(player_, static_cast<int>(timing_.TickAt(static_cast<double>(frame) / kRate)));
        at_ = frame;
        return true;
    }

    bool Fail() {
        failed_ = true;
        if (player_) fluid_.delete_fluid_player(player_);
        player_ = nullptr;
        return false;
    }

    const FluidSynth& fluid_;
    std::string smf_;
    MidiTiming timing_;
    std::string font_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::int64_t at_ = 0;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<Decoder> OpenMidi(const std::string& fileName, const std::string& bytes) {
    const std::string_view smf = SmfOf(bytes);
    const std::optional<MidiTiming> timing = MidiTiming::Read(smf);
    if (!timing) {
        ReportNotLoaded(fileName, "its MIDI data is damaged");
        return nullptr;
    }
    if (timing->seconds() <= 0.0) return nullptr;
    std::string font = FindSoundFont();
    if (font.empty()) {
        ReportMissingFontOnce();
        return nullptr;
    }
    std::string why;
    const FluidSynth* fluid = LoadFluidSynth(why);
    if (!fluid) {
        ReportNotLoaded(fileName, why);
        return nullptr;
    }
    return std::make_unique<MidiDecoder>(*fluid, std::string(smf), *timing, std::move(font));
}

}  // namespace korvel::decode
