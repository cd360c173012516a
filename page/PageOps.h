#pragma once
// Operations on the page, in the order the host made them; the live view replays them.
#include <cstddef>
#include <string>

namespace korvel {

struct PageOp {
    enum class Kind {
        Write,          // text: HTML appended to the open document; after Close (or as the
                        // first op) it opens a new document, even with an empty text.
                        // index: 0, or for a kept page written back whole into a new
                        // document, the number Keep gave it
        Close,          // document.close(); the next Write opens a new document
        SetBgColor,     // text: colour text as given
        SetImageSrc,    // index: position in document.images; text: new source
        ClearLinkHref,  // index: position in document.links at the time of the change
        ScrollBy,       // index: pixels down; a negative distance is stored as its two's
                        // complement (read it back through std::ptrdiff_t)
        OverflowXHidden,// body.style.overflowX = "hidden"
        Keep            // index: the open document's number. The menu keeps the page and
                        // may write it back whole later (a Write with this index): a view
                        // that can keep showing it meanwhile need not build it again
    };
    Kind kind;
    std::string text;
    std::size_t index = 0;

    bool operator==(const PageOp&) const = default;
};

}  // namespace korvel
