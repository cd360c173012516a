/*
 * Steps a 32-bit seed, then scales it to an integer or a fraction.
 */
#include "runtime/Random.h"

#include <chrono>

namespace korvel {

Random::Random()
    : source_([] {
          const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
          return static_cast<std::uint32_t>(ticks);
      }) {}

std::uint32_t Random::Below(std::uint32_t n) {
    Step();
    // After a step to 2147483648, n = 6 gives 3; n = 0 gives 0.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * n) >> 32);
}

double Random::Fraction() {
    Step();
    return static_cast<double>(seed_) / 4294967296.0;
}

}  // namespace korvel
