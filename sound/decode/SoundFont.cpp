/*
 * Picks the sound font by looking for files alone; none is opened here, so a damaged font shows
 * only when the synthesizer loads it.
 */
#include "sound/decode/SoundFont.h"

#include <sys/stat.h>

#include <cstdlib>

namespace korvel::decode {
namespace {

const char* const kPlaces[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",  // the alternative Debian's packages point
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2",
};

// stat follows symbolic links, so a link to a font counts and a dangling one does not.
bool IsFile(const char* path) {
    struct stat st;
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string FindSoundFont() {
    if (const char* chosen = std::getenv("KORVEL_SOUNDFONT")) return IsFile(chosen) ? chosen : "";
    for (const char* place : kPlaces)
        if (IsFile(place)) return place;
    return {};
}

}  // namespace korvel::decode
