/*
 * Draws numbers by stepping one 32-bit seed, and supplies new seeds from the clock or a repeatable
 * stream. Below and Fraction only step seed_; taking a new seed from the source is left to Reseed.
 */
#include "runtime/Random.h"

#include <chrono>

namespace korvel {

Random::Random()
    : source_([] {
          const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
          return static_cast<std::uint32_t>(ticks);
      }) {}

// SplitMix64 over the seed: every step a well-mixed 32 bits.
void Random::StartStream(std::uint32_t seed) {
    source_ = [state = std::uint64_t{seed}]() mutable {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::uint32_t>(z ^ (z >> 31));
    };
}

std::uint32_t Random::Below(std::uint32_t n) {
    Step();
    // The 64-bit product scales the seed into 0 to n - 1: 0x80000000 with n = 6 gives 3; n = 0
    // gives 0.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
}

double Random::Fraction() {
    Step();
    return static_cast<double>(seed_) / 4294967296.0;
}

}  // namespace korvel
