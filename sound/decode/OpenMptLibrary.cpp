#include "sound/decode/OpenMptLibrary.h"

#include "sound/decode/RuntimeLibrary.h"

namespace korvel::decode {
namespace {

struct Loaded {
    OpenMpt functions{};
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    RuntimeLibrary library(KORVEL_OPENMPT_SONAME);
#define KORVEL_RESOLVE(name) library.Resolve(#name, loaded.functions.name);
    KORVEL_OPENMPT_FUNCTIONS(KORVEL_RESOLVE)
#undef KORVEL_RESOLVE
    loaded.error = library.error();
    return loaded;
}

}  // namespace

const OpenMpt* LoadOpenMpt(std::string& why) {
    // Loaded once for the process and never changed after, for the reasons
    // LoadFluidSynth gives.
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        why = "libopenmpt, which plays tracker modules, is missing or broken (" + loaded.error + ")";
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace korvel::decode
