#include "sound/decode/FluidSynthLibrary.h"

#include "sound/decode/RuntimeLibrary.h"

namespace korvel::decode {
namespace {

struct Loaded {
    FluidSynth functions{};
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    RuntimeLibrary library(KORVEL_FLUIDSYNTH_SONAME);
#define KORVEL_RESOLVE(name) library.Resolve(#name, loaded.functions.name);
    KORVEL_FLUIDSYNTH_FUNCTIONS(KORVEL_RESOLVE)
#undef KORVEL_RESOLVE
    loaded.error = library.error();
    if (!loaded.error.empty()) return loaded;
    // FluidSynth writes its warnings (a preset missing from the font, say) to standard
    // error; a player has nothing to tell its user about them.
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        loaded.functions.fluid_set_log_function(level, nullptr, nullptr);
    return loaded;
}

}  // namespace

const FluidSynth* LoadFluidSynth(std::string& why) {
    // Loaded once for the process and never changed after: dlopen keeps one copy of the
    // library for the process whoever opens it, and the decoders are made by
    // OpenDecoder, a plain function that every sound system (the window's, a replay's
    // silent one, a test's own) and each of their threads calls. The static's guarded
    // start makes the first callers wait for the one load.
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        why = "FluidSynth, which plays MIDI files, is missing or broken (" + loaded.error + ")";
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace korvel::decode
