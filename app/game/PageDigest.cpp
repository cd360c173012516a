#include "app/game/PageDigest.h"

#include <string_view>

#include "page/PageDocument.h"

namespace korvel {

// FNV-1a over 64 bits, folded to 32: enough to tell pages apart, short in a journal line.
std::uint32_t PageDigest(const PageDocument& page) {
    std::uint64_t hash = 14695981039346656037ull;
    page.writeHtml([&](std::string_view piece) {
        for (unsigned char c : piece) hash = (hash ^ c) * 1099511628211ull;
    });
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace korvel
