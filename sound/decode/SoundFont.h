#pragma once
// The General MIDI sound font that MIDI files play on.
#include <string>

namespace korvel::decode {

// The file KORVEL_SOUNDFONT names when it is set (none when that file is missing),
// else the first of the system's usual places that holds one (Debian's
// timgm6mb-soundfont and fluid-soundfont-gm install there). Empty when there is none.
std::string FindSoundFont();

}  // namespace korvel::decode
