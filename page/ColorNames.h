#pragma once
#include <string_view>

namespace korvel {

// "#rrggbb" of a CSS colour keyword (letter case ignored), or nullptr.
const char* FindNamedColor(std::string_view name);

}  // namespace korvel
