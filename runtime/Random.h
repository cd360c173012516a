#pragma once
// The generator behind rnd: 32-bit linear congruential, reseeded on every call. The
// seeds come from the clock until a game's seed is given; from then on from a stream
// that seed starts, so that a game played again with its seed draws the same.
#include <cstdint>
#include <functional>

namespace korvel {

class Random {
public:
    using SeedSource = std::function<std::uint32_t()>;

    // Default source: the low 32 bits of the steady clock's count.
    Random();
    // Tests give a fixed source so that draws are known.
    void setSeedSource(SeedSource source) { source_ = std::move(source); }

    void Reseed() { seed_ = source_(); }
    // The seeds from now on: a stream that seed starts.
    void StartStream(std::uint32_t seed);
    // The next seed of the source, for a generator of another kind (Lua's math.random).
    std::uint32_t NextSeed() { return source_(); }
    // seed := seed * 134775813 + 1 (mod 2^32); the upper 32 bits of seed * n.
    std::uint32_t Below(std::uint32_t n);
    // seed / 2^32 after one step: from 0 up to, not including, 1.
    double Fraction();

private:
    void Step() { seed_ = seed_ * 134775813u + 1u; }
    SeedSource source_;
    std::uint32_t seed_ = 0;
};

}  // namespace korvel
