#pragma once
// Virtual-key codes by name, for korvel-cli scripts and the recorder: "A", "7",
// "Up", "F5", "Space", "Num3", or a code in decimal ("38").
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// Names in any letter case; a code has two digits at least ("07"), since a single
// digit names that digit's key. Codes from 1 to 255; nothing for anything else.
std::optional<int> VirtualKeyFromName(std::string_view name);
// The name VirtualKeyFromName reads back to the same code (codes from 1 to 255).
std::string VirtualKeyName(int virtualKey);

}  // namespace korvel
