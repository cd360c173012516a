#pragma once
// Virtual-key codes by name, for korvel-cli scripts and the recorder: "A", "7",
// "Up", "F5", "Space", "Num3", or a code in decimal ("38").
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

std::optional<int> VirtualKeyFromName(std::string_view name);
// The name VirtualKeyFromName reads back to the same code.
std::string VirtualKeyName(int virtualKey);

}  // namespace korvel
