#pragma once
// A digest of the page's HTML, which a replay compares after each step to find where it
// went another way than the game it replays.
#include <cstdint>

namespace korvel {

class PageDocument;

std::uint32_t PageDigest(const PageDocument& page);

}  // namespace korvel
