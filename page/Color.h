#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace korvel {

// "#RRGGBB" with upper-case digits from the low 8 bits of each component.
std::string ColorToText(int red, int green, int blue);
// A page colour text ("#rrggbb", any case, leading "#"s removed, characters after
// the sixth ignored) to a window colour value 0x00BBGGRR. Throws std::invalid_argument
// when one of the six characters is not a hexadecimal digit or there are fewer than six.
std::uint32_t TextToColor(std::string_view text);
// An HTML colour attribute (a colour name, "#rgb", "#rrggbb", or the legacy forms)
// as a browser reports it: "#rrggbb" in lower case. Empty when the value gives no colour.
std::string NormalizeHtmlColor(std::string_view value);

}  // namespace korvel
