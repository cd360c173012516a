#pragma once
// Contrast between two colours as the WCAG measures it, and the nearest colour of a
// text that reads on its background. Colours are window colour values 0x00BBGGRR.
#include <cstdint>

namespace korvel {

// The contrast that body text needs (WCAG's AA level).
inline constexpr double kReadableContrast = 4.5;

// From 1 (the same luminance) to 21 (black on white).
double ContrastRatio(std::uint32_t a, std::uint32_t b);
// text itself when it reaches minimum against background; otherwise the colour nearest
// to it on its way to white or to black (whichever is shorter) that does. Black or
// white reaches 4.5 on any background.
std::uint32_t ReadableOn(std::uint32_t text, std::uint32_t background, double minimum = kReadableContrast);

}  // namespace korvel
