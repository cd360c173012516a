#include "app/game/PageDigest.h"

#include <cstring>
#include <string>
#include <string_view>

#include "page/PageDocument.h"

namespace korvel {
namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

std::uint64_t Fold(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * kPrime;
    return hash;
}

std::uint64_t Fold(std::uint64_t hash, std::size_t number) { return Fold(hash, std::to_string(number) + ";"); }

// Eight bytes a step: the page's stream is most of what a step hashes.
std::uint64_t Mix(std::uint64_t hash, const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 29);
}

}  // namespace

std::uint32_t PageDigest::Of(const PageDocument& page) {
    const std::string& stream = page.stream();
    if (page.documentNumber() != document_ || stream.size() < hashed_) {
        document_ = page.documentNumber();
        hashed_ = 0;
        stream_ = kOffset;
    }
    // Whole words only: the bytes after the last one are hashed anew each time.
    for (; hashed_ + 8 <= stream.size(); hashed_ += 8) stream_ = Mix(stream_, stream.data() + hashed_);
    std::uint64_t hash = Fold(stream_, std::string_view(stream).substr(hashed_));
    hash = Fold(hash, page.linkCount());
    hash = Fold(hash, page.elementCount());
    hash = Fold(hash, page.bgColor() + page.fgColor());
    for (std::size_t i = 0; i < page.imageCount(); ++i) hash = Fold(hash, page.imageSrc(i));
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace korvel
