#pragma once
// The game page as the menu keeps it while the intro page is shown over it. It is the
// stream written since the last open with the host's changes to its elements written
// into it, so keeping costs one pass over the stream whatever its size or depth, and
// writing it back rebuilds the page the host had: nothing is parsed on the way.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

class PageIndex;
class TextWriter;

struct KeptPage {
    // The stream; cleared links carry no href attribute, and the first src attribute
    // of each repaired image carries the host's source.
    std::string html;
    std::optional<std::string> bgColor;  // the background the host set, if it set one
    // The number of the open document it was kept from (PageOps.h, Keep); 0 when the
    // document was closed, as a page written back is always open.
    std::size_t document = 0;
};

KeptPage KeepPage(std::string_view stream, const PageIndex& index,
                  const std::optional<std::string>& hostBgColor);

// Writes the kept page into the writer's page (through WriteHtml, with its rules for
// line feeds and style) and sets the host's background on it again. When it lands
// unchanged as the whole of a new document, the write says which page it brings back.
void WriteKeptPage(TextWriter& writer, const KeptPage& kept);

}  // namespace korvel
