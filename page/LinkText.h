#pragma once
// The visible text of one link, read from its start tag on: what a reader of the page
// would call the link (the transcript's "> Into the hall").
#include <cstddef>
#include <string>
#include <string_view>

namespace korvel {

// The text of the anchor whose start tag begins at `offset` of `stream`, in the code
// page: references decoded, white space (no-break spaces too) collapsed to single
// blanks, none at either end. It ends where the anchor does, or where a block, another
// anchor or the stream begins to end it; a line break inside reads as a blank. Reads
// only as far as that end.
std::string LinkTextAt(std::string_view stream, std::size_t offset);

}  // namespace korvel
