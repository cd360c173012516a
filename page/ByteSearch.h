#pragma once
// Finding one byte in the short texts that most writes are. memchr's call and
// set-up cost more than the search itself below a few dozen bytes, so short
// texts are scanned eight bytes at a time in a register.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace korvel {

inline std::size_t FindByte(std::string_view s, char c, std::size_t from = 0) {
    const char* p = s.data() + from;
    std::size_t n = s.size() - from;
    if (n > 64) {
        const void* hit = std::memchr(p, c, n);
        return hit ? static_cast<const char*>(hit) - s.data() : std::string_view::npos;
    }
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        word ^= pattern;
        if ((word - kOnes) & ~word & kHighs) break;  // some byte of the word is c
    }
    for (; i < n; ++i)
        if (p[i] == c) return from + i;
    return std::string_view::npos;
}

}  // namespace korvel
