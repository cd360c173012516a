#pragma once
// The FluidSynth functions the MIDI decoder calls, opened at the first MIDI file that
// is to play (RuntimeLibrary.h): the programs do not link FluidSynth.
#include <fluidsynth.h>

#include <string>

namespace korvel::decode {

#define KORVEL_FLUIDSYNTH_FUNCTIONS(X)                                                                   \
    X(fluid_set_log_function)                                                                            \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) X(fluid_settings_setstr)     \
    X(fluid_settings_setint) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)              \
    X(fluid_synth_write_float) X(fluid_synth_all_sounds_off) X(new_fluid_player) X(delete_fluid_player)  \
    X(fluid_player_add_mem) X(fluid_player_play) X(fluid_player_seek)

// Each member is the function of its name, of the type the header gives it.
struct FluidSynth {
#define KORVEL_FUNCTION(name) decltype(&::name) name;
    KORVEL_FLUIDSYNTH_FUNCTIONS(KORVEL_FUNCTION)
#undef KORVEL_FUNCTION
};

// The functions, or null with why they are not there in why (a line that names the
// library and what failed). The library is opened at the first call and its log
// silenced; every call after answers the same.
const FluidSynth* LoadFluidSynth(std::string& why);

}  // namespace korvel::decode
