#include "app/game/PageDigest.h"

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

}  // namespace

std::uint32_t PageDigest::Of(const PageDocument& page) {
    const std::string& stream = page.stream();
    if (page.documentNumber() != document_ || stream.size() < hashed_) {
        document_ = page.documentNumber();
        hashed_ = 0;
        stream_ = kOffset;
    }
    stream_ = Fold(stream_, std::string_view(stream).substr(hashed_));
    hashed_ = stream.size();
    std::uint64_t hash = Fold(stream_, page.linkCount());
    hash = Fold(hash, page.elementCount());
    hash = Fold(hash, page.bgColor() + page.fgColor());
    for (std::size_t i = 0; i < page.imageCount(); ++i) hash = Fold(hash, page.imageSrc(i));
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace korvel
