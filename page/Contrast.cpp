/*
 * Finds how far a text colour must move to be readable on a background. ReadableOn scans the way
 * to white and the way to black separately; each scan blends a candidate with Toward and measures
 * it with ContrastRatio until one reaches the minimum. The shorter way wins, white on a tie, and a
 * text that already reads comes back unchanged at step 0.
 */
#include "page/Contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace korvel {
namespace {

int Channel(std::uint32_t color, int i) { return (color >> (8 * i)) & 0xFF; }

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t color) {
    return 0.2126 * Linear(Channel(color, 0)) + 0.7152 * Linear(Channel(color, 1)) +
           0.0722 * Linear(Channel(color, 2));
}

// step of 255 along the straight line from color to target.
std::uint32_t Toward(std::uint32_t color, std::uint32_t target, int step) {
    std::uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
        const int from = Channel(color, i), to = Channel(target, i);
        // Channel 100 towards 255 at step 51 gives 100 + 155 * 51 / 255 = 131.
        out |= static_cast<std::uint32_t>(std::lround(from + (to - from) * step / 255.0)) << (8 * i);
    }
    return out;
}

struct Found {
    int step;
    std::uint32_t color;
};

std::optional<Found> FirstReadable(std::uint32_t text, std::uint32_t target, std::uint32_t background,
                                   double minimum) {
    // Contrast can fall before it rises, as when dark text passes the background's luminance on
    // its way to white, so the steps are tried in order; a binary search could miss the nearest
    // one.
    for (int step = 0; step <= 255; ++step) {
        const std::uint32_t color = Toward(text, target, step);
        if (ContrastRatio(color, background) >= minimum) return Found{step, color};
    }
    return std::nullopt;
}

}  // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t ReadableOn(std::uint32_t text, std::uint32_t background, double minimum) {
    text &= 0xFFFFFF;
    background &= 0xFFFFFF;
    const std::optional<Found> lighter = FirstReadable(text, 0xFFFFFF, background, minimum);
    const std::optional<Found> darker = FirstReadable(text, 0x000000, background, minimum);
    if (lighter && (!darker || lighter->step <= darker->step)) return lighter->color;
    if (darker) return darker->color;
    // Only for a minimum above what black or white reach.
    return ContrastRatio(0xFFFFFF, background) >= ContrastRatio(0, background) ? 0xFFFFFF : 0;
}

}  // namespace korvel
