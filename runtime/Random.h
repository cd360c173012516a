#pragma once
// The generator behind rnd: 32-bit linear congruential, reseeded on every call.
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
