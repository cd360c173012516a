#pragma once
// A digest of the page, which a replay compares after each step to find where it went
// another way than the game it replays. It folds in the HTML written since the page
// opened and what the host changed beside it (links switched off, colours, the count
// of elements). The page's stream only grows until the next page opens, so the digest
// reads each byte once: a step costs what it wrote, not the size of the page.
#include <cstddef>
#include <cstdint>

namespace korvel {

class PageDocument;

class PageDigest {
public:
    std::uint32_t Of(const PageDocument& page);

private:
    std::size_t document_ = 0;
    std::size_t hashed_ = 0;     // bytes of the stream already in stream_, whole words
    std::uint64_t stream_ = 0;   // the hash of those bytes
};

}  // namespace korvel
