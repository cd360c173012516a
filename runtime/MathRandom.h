#pragma once
// The generator behind Lua's math.random and math.randomseed, one per game: the C
// library's own algorithm (its additive feedback generator, as srand and rand run it),
// so a game draws what it drew when math.random called the library, but no other code
// of the process (another game kept for undo, a library that calls rand) moves it.
#include <cstdint>

namespace korvel {

class MathRandom {
public:
    MathRandom() { Seed(1); }
    void Seed(std::uint32_t seed);
    // As rand(): from 0 to 2^31 - 1.
    int Next();

private:
    std::int32_t state_[34];
    int front_ = 0;  // a ring of the last 34 values; front_ holds the oldest
};

}  // namespace korvel
