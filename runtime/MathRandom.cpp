#include "runtime/MathRandom.h"

namespace korvel {

// The table as srand fills it: a Lehmer sequence, then 310 outputs thrown away.
void MathRandom::Seed(std::uint32_t seed) {
    std::int32_t r[34];
    r[0] = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    for (int i = 1; i < 31; ++i) {
        const std::int64_t next = (16807LL * r[i - 1]) % 2147483647;
        r[i] = static_cast<std::int32_t>(next < 0 ? next + 2147483647 : next);
    }
    for (int i = 31; i < 34; ++i) r[i] = r[i - 31];
    for (int i = 0; i < 34; ++i) state_[i] = r[i];
    front_ = 0;
    for (int i = 0; i < 310; ++i) Next();
}

// r[i] = r[i - 31] + r[i - 3], kept in a ring of the last 34 values.
int MathRandom::Next() {
    const int i31 = (front_ + 3) % 34;   // r[i - 31]; front_ holds r[i - 34]
    const int i3 = (front_ + 31) % 34;   // r[i - 3]
    const std::uint32_t sum = static_cast<std::uint32_t>(state_[i31]) + static_cast<std::uint32_t>(state_[i3]);
    state_[front_] = static_cast<std::int32_t>(sum);
    front_ = (front_ + 1) % 34;
    return static_cast<int>(sum >> 1);
}

}  // namespace korvel
